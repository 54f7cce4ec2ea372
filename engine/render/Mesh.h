#pragma once
// Mesh: triangle geometry on the CPU (positions, per-vertex normals, uvs,
// indices) split into sub-meshes, each drawn with its own material. The
// built-in primitives follow the usual engine sizes so scenes read as expected:
//
//   cube      1 x 1 x 1, centred
//   sphere    diameter 1, centred
//   cylinder  diameter 1, height 2 (y from -1 to 1), capped
//   plane     10 x 10 in XZ, facing +Y, one-sided geometry drawn from both sides
//   quad      1 x 1 in XY, facing +Z (towards a camera that looks along -Z at it)
//
// Triangles wind counter-clockwise seen from the side their normals face. Uv
// (0, 0) is the bottom left of a texture, as in mesh files.
//
// Models (glTF binaries, "models/sofa.glb") bring their own materials, one per
// sub-mesh, and vertex colours that carry their baked shading (see GlbMesh.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"

namespace engine {

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    // The primitive name or content path the mesh came from; empty for meshes made in code.
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;  // one per vertex, unit length
    std::vector<glm::vec2> uv;       // one per vertex
    // One per vertex, linear RGBA multiplying the material's colour (a model's baked
    // occlusion, say); empty: white.
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<SubMesh> subMeshes;
    // The mesh file's own look, one per sub-mesh; empty for primitives and OBJ files.
    std::vector<Material> materials;
    // A closed surface is never seen from inside, so its back faces can be culled.
    bool closed = true;

    std::size_t vertexCount() const { return vertices.size(); }
    std::size_t subMeshCount() const { return subMeshes.size(); }
    bool Empty() const { return indices.empty(); }

    // The renderer uploads a mesh the first time it draws it and again only when
    // the vertex or index count changed or this was called after an edit.
    void MarkModified() { ++revision_; }
    std::uint64_t revision() const { return revision_; }

    // Fresh copies of the built-in primitives.
    static Mesh Cube();
    static Mesh Sphere(int segments = 24, int rings = 16);
    static Mesh Cylinder(int segments = 24);
    static Mesh Plane();
    static Mesh Quad();

    // "cube", "sphere", "cylinder", "plane", "quad", a Wavefront OBJ file inside
    // the content folder ("meshes/chair.obj"; each `usemtl` starts a sub-mesh), or
    // a glTF binary there, whole ("models/lamp.glb") or one node of it with what
    // hangs below ("models/kitchen.glb#Fridge"; see GlbMesh.h).
    // Shared and cached for the life of the process; null (with one error line
    // naming the file) when the file cannot be read, and then `problem`, when
    // given, says why.
    static std::shared_ptr<const Mesh> Load(const std::string& nameOrPath, std::string* problem = nullptr);
    static void ClearCache();
    static bool IsPrimitiveName(std::string_view name);

    // Reads OBJ text; throws std::runtime_error naming the line for malformed input.
    static Mesh FromObj(std::string_view text);

private:
    std::uint64_t revision_ = 0;
};

// One mesh holding every entry's geometry, each entry's vertices transformed by
// its matrix (normals by the inverse transpose), indices offset, and all
// sub-meshes merged into one, without materials (the merged mesh is drawn with
// one); vertex colours are kept, white for entries without. Entries with a mirroring matrix keep their faces
// outward. The result is closed only if every entry is; null meshes are skipped.
Mesh MergeMeshes(const std::vector<std::pair<const Mesh*, glm::mat4>>& entries);

}  // namespace engine
