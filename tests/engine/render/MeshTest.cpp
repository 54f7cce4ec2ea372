/*
 * Checks meshes mostly through measurable geometry rather than stored vertex lists: bounds,
 * enclosed volume, unit normals, and agreement between triangle winding and normals. The helpers
 * at the top turn an index buffer into area vectors and a signed volume, and the primitive and
 * merge tests share them. Later tests feed OBJ text to the parser, then load meshes by name and
 * through scene files inside a temporary world fixture. The helpers index without bounds checks,
 * so a mesh's indices have to be valid before it reaches them.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "../core/TestWorld.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace roomy_test {
namespace {

using engine::Mesh;

// Indices come in threes, so corner k (0 to 2) of triangle t sits at 3t + k: triangle 2, corner 1
// reads indices[7].
glm::vec3 Corner(const Mesh& m, std::size_t triangle, int k) { return m.vertices[m.indices[triangle * 3 + k]]; }

// Twice the area, along the normal the winding gives.
glm::vec3 AreaVector(const Mesh& m, std::size_t t) {
    return glm::cross(Corner(m, t, 1) - Corner(m, t, 0), Corner(m, t, 2) - Corner(m, t, 0));
}

// Volume enclosed, positive when the triangles wind outward (divergence theorem over tetrahedra).
float SignedVolume(const Mesh& m) {
    // Each triangle forms a tetrahedron with the origin, worth a sixth of the triple product. For
    // the unit cube each triple product is 0.5, so its 12 triangles give 12 * 0.5 / 6 = 1.
    // Reversed winding flips the sign. On an open mesh the sum depends on where the origin lies,
    // so only closed meshes give a meaningful volume.
    double v = 0.0;
    for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
        v += glm::dot(Corner(m, t, 0), glm::cross(Corner(m, t, 1), Corner(m, t, 2))) / 6.0;
    }
    return static_cast<float>(v);
}

// Each triangle has area, and its winding agrees with the normals of its corners.
void ExpectWindingMatchesNormals(const Mesh& m, const std::string& what) {
    // Counts all offences but describes just the first, so a wholly inverted mesh does not flood
    // the output. The final expectation prints the total.
    int bad = 0;
    for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
        const glm::vec3 a = AreaVector(m, t);
        // A triangle without area has no direction, and normalising its zero vector would give
        // NaN, so it is reported and skipped.
        if (glm::length(a) < 1e-7f) {
            if (bad++ == 0) ADD_FAILURE() << what << ": triangle " << t << " has no area";
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            // The order of the operands matters: bad++ runs only once the dot product has failed,
            // so good corners are not counted.
            if (glm::dot(glm::normalize(a), m.normals[m.indices[t * 3 + k]]) <= 0.0f && bad++ == 0) {
                ADD_FAILURE() << what << ": triangle " << t << " winds against its normals";
            }
        }
    }
    EXPECT_EQ(bad, 0) << what;
}

struct PrimitiveCase {
    const char* name;
    glm::vec3 min, max;
    bool closed;
    float volume;     // closed shapes
    // A fraction of the volume, not an absolute error: the cylinder's 0.02 allows about 0.031
    // around 1.571.
    float tolerance;  // faceting makes curved shapes a little smaller
};

TEST(Primitives, HaveTheirDocumentedSizeUnitNormalsValidIndicesAndOutwardFaces) {
    const float pi = glm::pi<float>();
    const PrimitiveCase cases[] = {
        {"cube", glm::vec3(-0.5f), glm::vec3(0.5f), true, 1.0f, 1e-4f},
        {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f), true, 4.0f / 3.0f * pi * 0.125f, 0.04f},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, pi * 0.25f * 2.0f, 0.02f},
        {"plane", {-5, 0, -5}, {5, 0, 5}, false, 0, 0},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false, 0, 0},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shared = Mesh::Load(c.name);
        // Fatal, because the mesh is dereferenced just below.
        ASSERT_NE(shared, nullptr);
        // Compares pointers, so an equal but separate copy would fail.
        EXPECT_EQ(Mesh::Load(c.name), shared);  // one copy per process
        const Mesh& m = *shared;
        EXPECT_EQ(m.name, c.name);
        EXPECT_EQ(m.closed, c.closed);
        ASSERT_EQ(m.normals.size(), m.vertexCount());
        ASSERT_EQ(m.uv.size(), m.vertexCount());
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // The loops below and the winding helpers use these indices to read vertices and normals
        // directly, so a bad one must end the test here.
        for (const std::uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
        ASSERT_EQ(m.subMeshCount(), 1u);
        EXPECT_EQ(m.subMeshes[0].indexStart, 0u);
        EXPECT_EQ(m.subMeshes[0].indexCount, m.indices.size());

        // The bounds start inverted, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t v = 0; v < m.vertexCount(); ++v) {
            lo = glm::min(lo, m.vertices[v]);
            hi = glm::max(hi, m.vertices[v]);
            EXPECT_NEAR(glm::length(m.normals[v]), 1.0f, 1e-5f);
            EXPECT_TRUE(m.uv[v].x >= 0 && m.uv[v].x <= 1 && m.uv[v].y >= 0 && m.uv[v].y <= 1);
            // Centred shapes: a normal points away from the middle (or along the flat side).
            if (c.closed) {
                // Holds on flat parts too: on the cylinder's top, normal (0, 1, 0) against a rim
                // point (0.5, 1, 0) gives 1.
                EXPECT_GT(glm::dot(m.normals[v], m.vertices[v]), 0.0f);
            }
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(lo[k], c.min[k], 1e-5f);
            EXPECT_NEAR(hi[k], c.max[k], 1e-5f);
        }
        ExpectWindingMatchesNormals(m, c.name);

        if (c.closed) {
            // A closed surface's area vectors cancel out; its volume is positive when faces point out.
            glm::vec3 sum(0.0f);
            for (std::size_t t = 0; t < m.indices.size() / 3; ++t) sum += AreaVector(m, t);
            EXPECT_LT(glm::length(sum), 1e-4f);
            EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
        }
    }
}

TEST(Primitives, FlatOnesFaceTheDocumentedWay) {
    for (const glm::vec3 n : Mesh::Plane().normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
    for (const glm::vec3 n : Mesh::Quad().normals) EXPECT_EQ(n, glm::vec3(0, 0, 1));
}

// ---------------------------------------------------------------------------
// Merging

TEST(MergeMeshes, TwoCubesKeepTheirTrianglesWithTransformedPositionsAndOffsetIndices) {
    const Mesh cube = Mesh::Cube();
    // The matrix scales first and then moves, so a corner at x = 0.5 becomes 1 and ends at 4. With
    // the calls swapped the offset would be doubled as well.
    const glm::mat4 moved = glm::scale(glm::translate(glm::mat4(1), glm::vec3(3, 0, 0)), glm::vec3(2));
    const Mesh merged = engine::MergeMeshes({{&cube, glm::mat4(1)}, {&cube, moved}});

    ASSERT_EQ(merged.vertexCount(), 2 * cube.vertexCount());
    ASSERT_EQ(merged.indices.size(), 2 * cube.indices.size());
    ASSERT_EQ(merged.subMeshCount(), 1u);
    EXPECT_EQ(merged.subMeshes[0].indexStart, 0u);
    EXPECT_EQ(merged.subMeshes[0].indexCount, merged.indices.size());
    const std::size_t n = cube.vertexCount(), k = cube.indices.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Exact equality is fair here, since the identity matrix leaves these coordinates
        // unchanged.
        EXPECT_EQ(merged.vertices[i], cube.vertices[i]);
        EXPECT_NEAR(glm::distance(merged.vertices[n + i], glm::vec3(3, 0, 0) + 2.0f * cube.vertices[i]), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(merged.normals[n + i], cube.normals[i]), 0.0f, 1e-6f);  // scaled, still unit
        EXPECT_EQ(merged.uv[n + i], cube.uv[i]);
    }
    for (std::size_t i = 0; i < k; ++i) {
        EXPECT_EQ(merged.indices[i], cube.indices[i]);
        // The second copy's vertices follow the first's n, so its indices shift by n. Without
        // that, both halves would draw the first cube.
        EXPECT_EQ(merged.indices[k + i], cube.indices[i] + n);
    }
    EXPECT_TRUE(merged.closed);
    // Signed volumes add up: 1 for the first cube and 2 * 2 * 2 = 8 for the doubled one.
    EXPECT_NEAR(SignedVolume(merged), 1.0f + 8.0f, 1e-3f);
}

TEST(MergeMeshes, NormalsFollowTheInverseTransposeSoAStretchedSphereStaysSmooth) {
    // A sphere stretched into an ellipsoid x^2/a^2 + y^2/b^2 + z^2/c^2 = r^2: its normal is the gradient.
    const glm::vec3 axes(2.0f, 1.0f, 0.5f), centre(1, 2, 3);
    const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1), centre), axes);
    const Mesh sphere = Mesh::Sphere();
    const Mesh merged = engine::MergeMeshes({{&sphere, m}});
    for (std::size_t v = 0; v < merged.vertexCount(); ++v) {
        const glm::vec3 p = merged.vertices[v] - centre;
        // Dividing by the squared axes gives the true direction. The sphere direction (0.3, 0.4,
        // 0) stretches to (0.6, 0.4, 0), whose gradient points along (0.15, 0.4, 0). Transforming
        // normals like positions would leave them along (0.6, 0.4, 0).
        const glm::vec3 gradient = glm::normalize(p / (axes * axes));
        EXPECT_NEAR(glm::dot(merged.normals[v], gradient), 1.0f, 1e-4f) << v;
    }
    ExpectWindingMatchesNormals(merged, "stretched sphere");
}

TEST(MergeMeshes, AMirroringMatrixKeepsFacesPointingOut) {
    const Mesh cube = Mesh::Cube();
    // The determinant is -1 * 2 * 1 = -2, and a negative one reverses winding. The merge has to
    // swap it back, or the volume would come out as -2 instead of 2.
    const Mesh merged = engine::MergeMeshes({{&cube, glm::scale(glm::mat4(1), glm::vec3(-1, 2, 1))}});
    EXPECT_NEAR(SignedVolume(merged), 2.0f, 1e-4f);
    ExpectWindingMatchesNormals(merged, "mirrored cube");
}

TEST(MergeMeshes, SkipsNullEntriesAndIsOpenIfAnyPartIs) {
    const Mesh cube = Mesh::Cube(), plane = Mesh::Plane();
    // The null entry comes first, so skipping it must not shift the indices of the parts after it.
    const Mesh merged = engine::MergeMeshes({{nullptr, glm::mat4(1)}, {&cube, glm::mat4(1)}, {&plane, glm::mat4(1)}});
    EXPECT_EQ(merged.vertexCount(), cube.vertexCount() + plane.vertexCount());
    EXPECT_FALSE(merged.closed);
    // Merging nothing yields no sub-mesh at all, rather than one with zero indices.
    const Mesh nothing = engine::MergeMeshes({});
    EXPECT_TRUE(nothing.Empty());
    EXPECT_EQ(nothing.subMeshCount(), 0u);
}

TEST(MergeMeshes, SubMeshesOfAnEntryAllLandInTheOneMergedSubMesh) {
    Mesh two = Mesh::Cube();
    // Splits the cube's 36 indices into two ranges. Two such entries merge into 2 * 36 = 72
    // indices in a single range.
    two.subMeshes = {{0, 18}, {18, 18}};
    const Mesh merged = engine::MergeMeshes({{&two, glm::mat4(1)}, {&two, glm::mat4(1)}});
    ASSERT_EQ(merged.subMeshCount(), 1u);
    EXPECT_EQ(merged.subMeshes[0].indexCount, 72u);
}

// ---------------------------------------------------------------------------
// Mesh files

TEST(ObjMeshes, FacesBecomeTrianglesAndEachMaterialASubMesh) {
    // Positive OBJ indices count from 1 and negative ones count back from the latest vertex. With
    // five vertices read by the last face, -1, -2 and -5 mean the fifth, fourth and first.
    const Mesh m = Mesh::FromObj(R"(# a square and a triangle
mtllib room.mtl
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 2
usemtl wood
f 1/1/1 2/2/1 3/3/1 4/4/1
usemtl cloth
v 0 0 -1
f -1 -2 -5
)");
    ASSERT_EQ(m.subMeshCount(), 2u);
    EXPECT_EQ(m.subMeshes[0].indexStart, 0u);
    EXPECT_EQ(m.subMeshes[0].indexCount, 6u);  // the square, fanned
    EXPECT_EQ(m.subMeshes[1].indexStart, 6u);
    EXPECT_EQ(m.subMeshes[1].indexCount, 3u);
    // The triangle reuses two of the square's positions but names no uv or normal for them, so
    // those corners cannot share the square's vertices.
    EXPECT_EQ(m.vertexCount(), 4u + 3u);  // the square's corners shared, the triangle's own
    EXPECT_EQ(m.uv[m.indices[2]], glm::vec2(1, 1));
    EXPECT_EQ(m.normals[m.indices[0]], glm::vec3(0, 0, 1));  // normalised
    // The triangle (0,0,-1), (0,1,0), (0,0,0) has no normals in the file: it gets its face's.
    for (int k = 6; k < 9; ++k) EXPECT_NEAR(glm::distance(m.normals[m.indices[k]], glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    ExpectWindingMatchesNormals(m, "obj");
    EXPECT_FALSE(m.closed);
}

TEST(ObjMeshes, MalformedFilesSayWhichLine) {
    const struct {
        const char* text;
        const char* part;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: index \"3\""},
        {"v 0 zero 0\n", "line 1: \"zero\" is not a number"},
        {"v 0 0 0\nv nan 0 0\n", "line 2: \"nan\" is not a finite number"},
        {"v 0 0 0\nvt -inf 0\n", "line 2: \"-inf\" is not a finite number"},
        {"v 1e39 0 0\n", "line 1: \"1e39\" is not a number"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\n\nf 1 2\n", "line 5: \"f\" needs 3 values"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 0 2\n", "line 4: index \"0\""},
        {"v 0 0 0\n", "no faces"},
    };
    for (const auto& c : cases) {
        try {
            Mesh::FromObj(c.text);
            // Reached only when the parser accepts the text, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
        }
    }
}

// Adds nothing to the fixture; TEST_F takes the suite's name from the class.
class MeshContentTest : public WorldTest {};

TEST_F(MeshContentTest, MeshFilesLoadFromTheContentFolderOnce) {
    std::filesystem::create_directories(content / "meshes");
    WriteFile("meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    const auto mesh = Mesh::Load("meshes/tri.obj");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "meshes/tri.obj");
    EXPECT_EQ(mesh->indices.size(), 3u);
    EXPECT_EQ(Mesh::Load("meshes/tri.obj"), mesh);

    // A missing file, a path climbing out of the folder, an absolute path and an unknown plain
    // name must all fail alike: null, with exactly one more error logged.
    for (const char* bad : {"meshes/missing.obj", "../outside.obj", "/etc/passwd", "cubes"}) {
        const std::size_t before = engine::Log::CountErrors(logStart);
        EXPECT_EQ(Mesh::Load(bad), nullptr) << bad;
        EXPECT_EQ(engine::Log::CountErrors(logStart), before + 1) << bad;
    }
    // Loaded meshes are kept by name for the process, so this one is dropped before another test
    // can ask for the same name.
    Mesh::ClearCache();
}

TEST_F(MeshContentTest, SceneFilesNameMeshesAndMaterialsAndBadMeshesStopTheLoad) {
    WriteScenes({{"Good", R"({"objects": [{"name": "Ball", "components": [
                     {"type": "MeshFilter", "mesh": "sphere"},
                     {"type": "MeshRenderer", "material": {"color": [1, 0, 0, 0.5]},
                      "materials": [{"unlit": true}, {"color": [0, 1, 0, 1]}]}]}]})"},
                 {"Bad", R"({"objects": [{"name": "Chair", "components": [
                     {"type": "MeshFilter", "mesh": "meshes/chair.obj"}]}]})"}});
    ASSERT_TRUE(world->LoadScene("Good"));
    engine::GameObject* ball = engine::GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetComponent<engine::MeshFilter>()->sharedMesh(), Mesh::Load("sphere"));
    const auto* renderer = ball->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->material.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_TRUE(renderer->MaterialFor(0).unlit);
    // The first listed material sets only unlit, so its colour stays at the default white.
    EXPECT_EQ(renderer->MaterialFor(0).color, glm::vec4(1));
    EXPECT_EQ(renderer->MaterialFor(1).color, glm::vec4(0, 1, 0, 1));
    // Index 2 is past the two listed materials and falls back to the single one. Comparing
    // addresses shows it is that very object, not a copy.
    EXPECT_EQ(&renderer->MaterialFor(2), &renderer->material);

    EXPECT_FALSE(world->LoadScene("Bad"));
    // A failed load leaves the previous scene active.
    EXPECT_EQ(world->activeScene().name(), "Good");
    bool named = false;
    for (const engine::LogLine& line : engine::Log::Lines()) {
        // Lines before logStart are ignored, and one error must mention both the object and the
        // mesh.
        if (line.sequence >= logStart && line.level == engine::LogLevel::Error &&
            line.text.find("Chair") != std::string::npos && line.text.find("mesh") != std::string::npos) {
            named = true;
        }
    }
    EXPECT_TRUE(named) << LastLogLine();
}

}  // namespace
}  // namespace roomy_test
