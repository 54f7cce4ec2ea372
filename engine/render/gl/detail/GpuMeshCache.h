#pragma once
// Vertex arrays for the meshes being drawn, uploaded on first use and kept
// while the mesh lives. Needs a current context for its whole life.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine::gl {

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Binds the mesh's vertex array, uploading it first when it is new or changed.
    // False (after one error line per mesh) for a mesh whose indices point past its
    // vertices; nothing is bound then.
    bool Bind(const std::shared_ptr<const Mesh>& mesh);
    // Frees the arrays of meshes that no longer exist.
    void Sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        std::uint32_t vao = 0, vbo = 0, ebo = 0;
        std::size_t vertexCount = 0, indexCount = 0;
        std::uint64_t revision = 0;
        bool broken = false;  // refused at upload; retried only after a change
    };
    static void Release(Entry& entry);
    static void Upload(Entry& entry, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gl
