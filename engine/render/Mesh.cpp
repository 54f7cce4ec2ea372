/*
 * Builds triangle meshes from formulas, OBJ text or the nodes of a .glb model, shares them through
 * a cache and merges several into one. Load ties this together: it looks in the cache, then either
 * calls a primitive builder or checks the path, reads the file and parses it. Parsers report bad
 * input by throwing, which Load turns into a logged error and a null result. The cache and the
 * last model read are static state that lasts until ClearCache, with no locking around either.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <tuple>

#include <glm/gtc/constants.hpp>

#include "engine/core/detail/ContentFile.h"
#include "engine/core/detail/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/render/detail/GlbMesh.h"

namespace engine {
namespace {

std::uint32_t Index(std::size_t i) { return static_cast<std::uint32_t>(i); }

// Grows the three lists together, so one index names the same vertex in each of them. Colours are
// not touched; MergeMeshes fills those itself.
void AddVertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 t) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(t);
}

// Corners go counter-clockwise as seen from the side the surface faces; the builders below all
// keep to this.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Replaces the whole list with one range over all indices, so it has to run after the last
// triangle is added.
void CloseSingleSubMesh(Mesh& m) { m.subMeshes = {SubMesh{0, Index(m.indices.size())}}; }

// ---------------------------------------------------------------------------
// Mesh files

std::map<std::string, std::shared_ptr<const Mesh>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    return cache;
}

// The model file read last, by where it is: a scene names many nodes of one file in a row.
struct LastModel {
    std::string file;
    std::shared_ptr<const GlbFile> model;
};
LastModel& Last() {
    static LastModel last;
    return last;
}

// The whole word has to be a number: "1.5x" is refused because parsing stops before its end. So is
// "+1", since from_chars takes no leading plus.
float ParseFloat(std::string_view word, int line) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) {
        throw std::runtime_error("line " + std::to_string(line) + ": \"" + std::string(word) + "\" is not a number");
    }
    // from_chars reads "nan" and "inf" too; neither is a place or a direction.
    if (!std::isfinite(value)) {
        throw std::runtime_error("line " + std::to_string(line) + ": \"" + std::string(word) +
                                 "\" is not a finite number");
    }
    return value;
}

// A 1-based (or negative, counted from the end) OBJ index into a list of `count`.
int ResolveIndex(std::string_view word, std::size_t count, int line) {
    // With 8 entries, "1" gives 0 and both "8" and "-1" give 7, while "0", "9" and "-9" throw. An
    // empty word fails to parse and throws as well.
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    const int resolved = value < 0 ? static_cast<int>(count) + value : value - 1;
    if (error != std::errc() || end != word.data() + word.size() || value == 0 || resolved < 0 ||
        resolved >= static_cast<int>(count)) {
        throw std::runtime_error("line " + std::to_string(line) + ": index \"" + std::string(word) +
                                 "\" is outside the " + std::to_string(count) + " defined");
    }
    return resolved;
}

// The words are views into the caller's text, which must outlive them. Counting '\r' as a blank
// lets files with Windows line ends parse the same way.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace

// ---------------------------------------------------------------------------
// Primitives

Mesh Mesh::Cube() {
    Mesh m;
    m.name = "cube";
    struct Face {
        glm::vec3 n, u, v;  // u x v == n, so corners in (u, v) order wind outward
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Face& f : faces) {
        const std::uint32_t base = Index(m.vertices.size());
        for (const glm::vec2 c : corners) {
            // For the first face, corner (-1, -1) lands at (0.5, -0.5, 0.5) with uv (0, 0): half
            // of n - u - v, and the corner moved from -1..1 to 0..1.
            AddVertex(m, 0.5f * (f.n + c.x * f.u + c.y * f.v), f.n, (c + 1.0f) * 0.5f);
        }
        AddTriangle(m, base, base + 1, base + 2);
        AddTriangle(m, base, base + 2, base + 3);
    }
    CloseSingleSubMesh(m);
    return m;
}

// Radius 0.5 around the origin. Fewer than 3 segments or 2 rings would enclose no volume, so
// smaller arguments are raised; that smallest sphere has 12 vertices and 6 triangles.
Mesh Mesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    m.name = "sphere";
    // Ring i runs from the north pole (i = 0) to the south pole; the seam column is doubled for the uvs.
    for (int i = 0; i <= rings; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        for (int j = 0; j <= segments; ++j) {
            const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            AddVertex(m, 0.5f * n, n,
                      {static_cast<float>(j) / static_cast<float>(segments),
                       1.0f - static_cast<float>(i) / static_cast<float>(rings)});
        }
    }
    const std::uint32_t row = Index(segments + 1);
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // The four corners of one grid cell: a, b below it, c below and to the right, d to the
            // right. With 4 segments a row holds 5 vertices, so cell i = 1, j = 2 has a = 7, b =
            // 12, c = 13, d = 8.
            const std::uint32_t a = Index(i) * row + Index(j), b = a + row, c = b + 1, d = a + 1;
            // The pole rows would each give one triangle of zero area.
            if (i != rings - 1) AddTriangle(m, a, b, c);
            if (i != 0) AddTriangle(m, a, c, d);
        }
    }
    CloseSingleSubMesh(m);
    return m;
}

// Radius 0.5 and height 2, from y = -1 to 1. The rims exist twice, once for the side and once for
// the caps, since the normals there point outwards and along y.
Mesh Mesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    m.name = "cylinder";
    const auto around = [segments](int j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        return glm::vec3(std::sin(phi), 0.0f, std::cos(phi));
    };
    // Side: a top and a bottom vertex per column, the seam doubled.
    for (int j = 0; j <= segments; ++j) {
        const glm::vec3 n = around(j);
        const float u = static_cast<float>(j) / static_cast<float>(segments);
        AddVertex(m, 0.5f * n + glm::vec3(0, 1, 0), n, {u, 1.0f});
        AddVertex(m, 0.5f * n - glm::vec3(0, 1, 0), n, {u, 0.0f});
    }
    for (int j = 0; j < segments; ++j) {
        // Columns are stored as top, bottom pairs, so the next column is two further on. With 3
        // segments the last cell uses 4, 5, 6 and 7, where 6 and 7 are the doubled seam.
        const std::uint32_t top = Index(2 * j), bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
        AddTriangle(m, top, bottom, nextBottom);
        AddTriangle(m, top, nextBottom, nextTop);
    }
    // Caps: a centre and a ring each, with flat normals.
    for (const float y : {1.0f, -1.0f}) {
        const glm::vec3 n(0, y, 0);
        const std::uint32_t centre = Index(m.vertices.size());
        AddVertex(m, n, n, {0.5f, 0.5f});
        for (int j = 0; j < segments; ++j) {
            const glm::vec3 r = around(j);
            // The factor y turns v round on the bottom cap, so a texture is not mirrored on either
            // cap when seen from outside.
            AddVertex(m, 0.5f * r + n, n, {0.5f + 0.5f * r.x, 0.5f - 0.5f * y * r.z});
        }
        for (int j = 0; j < segments; ++j) {
            // The cap ring has no doubled seam, so the last triangle wraps to the first ring
            // vertex: with 3 segments and the centre at 8, j = 2 joins 11 and 9.
            const std::uint32_t a = centre + 1 + Index(j), b = centre + 1 + Index((j + 1) % segments);
            // The bottom cap is seen from below, where the same order would run clockwise, so its
            // corners are swapped.
            if (y > 0) {
                AddTriangle(m, centre, a, b);
            } else {
                AddTriangle(m, centre, b, a);
            }
        }
    }
    CloseSingleSubMesh(m);
    return m;
}

// A 10 x 10 sheet at y = 0 facing up. It has one side only, so it is marked as not closed.
Mesh Mesh::Plane() {
    Mesh m;
    m.name = "plane";
    m.closed = false;
    const glm::vec3 up(0, 1, 0);
    AddVertex(m, {-5, 0, 5}, up, {0, 0});
    AddVertex(m, {5, 0, 5}, up, {1, 0});
    AddVertex(m, {5, 0, -5}, up, {1, 1});
    AddVertex(m, {-5, 0, -5}, up, {0, 1});
    AddTriangle(m, 0, 1, 2);
    AddTriangle(m, 0, 2, 3);
    CloseSingleSubMesh(m);
    return m;
}

Mesh Mesh::Quad() {
    Mesh m;
    m.name = "quad";
    m.closed = false;
    const glm::vec3 out(0, 0, 1);
    AddVertex(m, {-0.5f, -0.5f, 0}, out, {0, 0});
    AddVertex(m, {0.5f, -0.5f, 0}, out, {1, 0});
    AddVertex(m, {0.5f, 0.5f, 0}, out, {1, 1});
    AddVertex(m, {-0.5f, 0.5f, 0}, out, {0, 1});
    AddTriangle(m, 0, 1, 2);
    AddTriangle(m, 0, 2, 3);
    CloseSingleSubMesh(m);
    return m;
}

// Has to list the same names as the chain in Load. A name found only there would be cached under a
// content path, and one found only here would be looked for as a file.
bool Mesh::IsPrimitiveName(std::string_view name) {
    return name == "cube" || name == "sphere" || name == "cylinder" || name == "plane" || name == "quad";
}

// ---------------------------------------------------------------------------
// Loading

Mesh Mesh::FromObj(std::string_view text) {
    // Faces are resolved against what has been read so far, so a face that names a position, uv or
    // normal defined further down throws.
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    Mesh m;
    m.closed = false;  // a file does not say whether its surface is closed
    std::map<std::tuple<int, int, int>, std::uint32_t> shared;  // (position, uv, normal) -> vertex
    std::uint32_t subMeshStart = 0;
    const auto endSubMesh = [&] {
        const std::uint32_t end = Index(m.indices.size());
        // Ranges are cut at each usemtl, and empty ones are dropped, such as before the first
        // face. Two triangles, a usemtl and one more triangle give {0, 6} and {6, 3}. The material
        // names are not kept, only the order of the ranges.
        if (end > subMeshStart) m.subMeshes.push_back({subMeshStart, end - subMeshStart});
        subMeshStart = end;
    };

    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        // A last line without a newline ends at the text's end; pos then becomes size + 1, which
        // stops the loop.
        const std::size_t eol = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) continue;
        // Counts the values after the keyword as a minimum. Extra ones on v, vn and vt are
        // ignored, whereas on f they are further corners.
        const auto need = [&](std::size_t count) {
            if (w.size() < count + 1) {
                throw std::runtime_error("line " + std::to_string(lineNumber) + ": \"" + std::string(w[0]) +
                                         "\" needs " + std::to_string(count) + " values");
            }
        };
        if (w[0] == "v") {
            need(3);
            positions.emplace_back(ParseFloat(w[1], lineNumber), ParseFloat(w[2], lineNumber),
                                   ParseFloat(w[3], lineNumber));
        } else if (w[0] == "vn") {
            need(3);
            const glm::vec3 n(ParseFloat(w[1], lineNumber), ParseFloat(w[2], lineNumber),
                              ParseFloat(w[3], lineNumber));
            // Normalizing a zero vector would give NaN. An entry is still added, because skipping
            // it would shift the numbers that later faces use.
            normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
        } else if (w[0] == "vt") {
            need(2);
            uvs.emplace_back(ParseFloat(w[1], lineNumber), ParseFloat(w[2], lineNumber));
        } else if (w[0] == "usemtl") {
            endSubMesh();
        } else if (w[0] == "f") {
            need(3);
            struct Corner {
                int p, t, n;
            };
            std::vector<Corner> corners;
            for (std::size_t i = 1; i < w.size(); ++i) {
                std::string_view parts[3];
                std::string_view rest = w[i];
                // Splits a corner into position, uv and normal: "7//3" gives "7", "" and "3", and
                // a plain "7" leaves the last two empty. Empty ones become -1 below.
                for (int k = 0; k < 3 && !rest.empty(); ++k) {
                    const std::size_t slash = rest.find('/');
                    parts[k] = rest.substr(0, slash);
                    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
                }
                corners.push_back({ResolveIndex(parts[0], positions.size(), lineNumber),
                                   parts[1].empty() ? -1 : ResolveIndex(parts[1], uvs.size(), lineNumber),
                                   parts[2].empty() ? -1 : ResolveIndex(parts[2], normals.size(), lineNumber)});
            }
            // Corners without a normal get the face's, so such faces shade flat.
            const glm::vec3 faceNormal = [&] {
                // Only the first three corners decide the normal, so it is exact for flat faces.
                // If they lie on one line the cross product is zero and up is used instead.
                const glm::vec3 c = glm::cross(positions[corners[1].p] - positions[corners[0].p],
                                               positions[corners[2].p] - positions[corners[0].p]);
                return glm::length(c) > 0.0f ? glm::normalize(c) : glm::vec3(0, 1, 0);
            }();
            std::vector<std::uint32_t> face;
            for (const Corner& c : corners) {
                if (c.n >= 0) {
                    // Corners that agree in position, uv and normal become one vertex, which keeps
                    // smooth surfaces joined. Corners without a normal skip the map, since their
                    // normal belongs to this face alone.
                    const auto key = std::make_tuple(c.p, c.t, c.n);
                    auto it = shared.find(key);
                    if (it == shared.end()) {
                        it = shared.emplace(key, Index(m.vertices.size())).first;
                        AddVertex(m, positions[c.p], normals[c.n], c.t >= 0 ? uvs[c.t] : glm::vec2(0));
                    }
                    face.push_back(it->second);
                } else {
                    face.push_back(Index(m.vertices.size()));
                    AddVertex(m, positions[c.p], faceNormal, c.t >= 0 ? uvs[c.t] : glm::vec2(0));
                }
            }
            // A fan around the first corner: a quad becomes (0, 1, 2) and (0, 2, 3), and n corners
            // give n - 2 triangles. The result is right for convex faces.
            for (std::size_t i = 1; i + 1 < face.size(); ++i) AddTriangle(m, face[0], face[i], face[i + 1]);
        }
        // Other statements (o, g, s, mtllib, l, p) do not change the geometry drawn.
    }
    endSubMesh();
    if (m.indices.empty()) throw std::runtime_error("no faces");
    return m;
}

std::shared_ptr<const Mesh> Mesh::Load(const std::string& nameOrPath, std::string* problem) {
    // Files are kept by where they are, so a later content folder never gets an earlier one's.
    const std::string key = IsPrimitiveName(nameOrPath)
                                ? nameOrPath
                                : (ContentDirectory() / nameOrPath).lexically_normal().string();
    // The key is normalized, so "a/../b.obj" and "b.obj" share one entry. Only successes are
    // stored, so a file that failed is tried again on the next call.
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
    const auto fail = [&](const std::string& what, const std::string& why) -> std::shared_ptr<const Mesh> {
        Log::Error("Mesh \"" + what + "\" " + why);
        if (problem) *problem = why;
        return nullptr;
    };
    std::shared_ptr<Mesh> mesh;
    if (nameOrPath == "cube") mesh = std::make_shared<Mesh>(Cube());
    else if (nameOrPath == "sphere") mesh = std::make_shared<Mesh>(Sphere());
    else if (nameOrPath == "cylinder") mesh = std::make_shared<Mesh>(Cylinder());
    else if (nameOrPath == "plane") mesh = std::make_shared<Mesh>(Plane());
    else if (nameOrPath == "quad") mesh = std::make_shared<Mesh>(Quad());
    else {
        // "file.glb#Node" names one node of a model.
        const std::size_t hash = nameOrPath.find('#');
        // "rooms/a.glb#Door" splits into the path "rooms/a.glb" and the node "Door". Without a '#'
        // the path is the whole string and MeshOf gets an empty node name.
        const std::string path = nameOrPath.substr(0, hash);
        const std::string node = hash == std::string::npos ? std::string() : nameOrPath.substr(hash + 1);
        const bool model = IsModelPath(path);
        if (!ContentPathProblem(path).empty()) {
            return fail(nameOrPath, "is not a primitive nor a path inside the content folder");
        }
        if (hash != std::string::npos && (!model || node.empty())) {
            return fail(nameOrPath, "names a node, which only a non-empty name after a .glb file can");
        }
        const std::filesystem::path file = ContentDirectory() / path;
        const std::string fileKey = file.lexically_normal().string();
        // If this model was the last one read, its parsed form is used and the disk is not
        // touched, so a change to the file goes unseen until another model is loaded or ClearCache
        // runs.
        const bool modelAtHand = model && Last().model && Last().file == fileKey;
        std::string bytes, error;
        if (!modelAtHand && !ReadContentFile(file, bytes, error)) {
            return fail(file.string(), "cannot be read: " + error);
        }
        try {
            if (model) {
                // The new model is built before the assignment, so one that throws leaves the
                // previous model in place.
                if (!modelAtHand) Last() = {fileKey, std::make_shared<const GlbFile>(bytes, path)};
                mesh = std::make_shared<Mesh>(Last().model->MeshOf(node));
            } else {
                mesh = std::make_shared<Mesh>(FromObj(bytes));
            }
        } catch (const std::exception& e) {
            return fail(hash == std::string::npos ? file.string() : file.string() + "#" + node,
                        std::string("cannot be read: ") + e.what());
        }
        mesh->name = nameOrPath;
    }
    Cache()[key] = mesh;
    return mesh;
}

// Both stores have to go: with only the cache emptied, the next node of the last model would still
// come from the old file. Meshes that callers hold stay alive through their shared pointers.
void Mesh::ClearCache() {
    Cache().clear();
    Last() = {};
}

// ---------------------------------------------------------------------------
// Merging

Mesh MergeMeshes(const std::vector<std::pair<const Mesh*, glm::mat4>>& entries) {
    // Null meshes are skipped. Sub-mesh ranges are not carried over: the result is one range, or
    // none if no triangles came in.
    Mesh out;
    std::size_t vertexTotal = 0, indexTotal = 0;
    for (const auto& [mesh, matrix] : entries) {
        if (!mesh) continue;
        vertexTotal += mesh->vertices.size();
        indexTotal += mesh->indices.size();
    }
    out.vertices.reserve(vertexTotal);
    out.normals.reserve(vertexTotal);
    out.uv.reserve(vertexTotal);
    out.indices.reserve(indexTotal);
    // One coloured mesh is enough to give the result colours; vertices without one get white, so
    // the list still matches the vertices one to one.
    const bool coloured = std::any_of(entries.begin(), entries.end(),
                                      [](const auto& entry) { return entry.first && !entry.first->colors.empty(); });
    if (coloured) out.colors.reserve(vertexTotal);

    for (const auto& [mesh, matrix] : entries) {
        if (!mesh) continue;
        // A single open mesh makes the whole result open.
        out.closed = out.closed && mesh->closed;
        const std::uint32_t offset = Index(out.vertices.size());
        // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching
        // x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalized. The 3 x 3
        // part leaves out the translation.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
        for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
            out.vertices.push_back(glm::vec3(matrix * glm::vec4(mesh->vertices[i], 1.0f)));
            const glm::vec3 n = i < mesh->normals.size() ? normalMatrix * mesh->normals[i] : glm::vec3(0, 1, 0);
            out.normals.push_back(glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0));
            out.uv.push_back(i < mesh->uv.size() ? mesh->uv[i] : glm::vec2(0));
            if (coloured) out.colors.push_back(i < mesh->colors.size() ? mesh->colors[i] : glm::vec4(1.0f));
        }
        // A mirroring matrix turns the winding inside out; swap two corners to keep faces outward.
        const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            // Each mesh counts its vertices from 0, so indices move by what was merged before:
            // after a cube of 24 vertices, index 0 becomes 24.
            const std::uint32_t a = mesh->indices[t] + offset, b = mesh->indices[t + 1] + offset,
                                c = mesh->indices[t + 2] + offset;
            if (mirrored) {
                AddTriangle(out, a, c, b);
            } else {
                AddTriangle(out, a, b, c);
            }
        }
    }
    if (!out.indices.empty()) CloseSingleSubMesh(out);
    return out;
}

}  // namespace engine
