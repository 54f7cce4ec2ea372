/*
 * Keeps one vertex array and two buffers on the GPU for each mesh, keyed by the mesh's address.
 * Bind is the way in: it finds or adds the entry, uploads again if the mesh differs from what was
 * stored, and leaves the vertex array bound for the draw. Entries hold only weak references, so
 * the cache keeps no mesh alive; Sweep frees those whose mesh has gone and the destructor frees
 * the rest. Every one of these steps calls OpenGL, so the context must be current.
 */
#include "engine/render/gl/detail/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// Interleaved position, normal, uv, colour.
constexpr int kFloatsPerVertex = 12;

// Compares control blocks, not addresses. This still works once the weak pointer has expired,
// because the weak reference keeps its old control block in existence, so a new mesh at a reused
// address has a different one.
bool SameOwner(const std::weak_ptr<const Mesh>& a, const std::shared_ptr<const Mesh>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, entry] : entries_) Release(entry);
}

// Zeroing the names makes a second call harmless and tells Upload to generate new ones.
void GpuMeshCache::Release(Entry& entry) {
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
    if (entry.ebo) glDeleteBuffers(1, &entry.ebo);
    entry.vao = entry.vbo = entry.ebo = 0;
}

void GpuMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    // The counts and revision are stored before the index check, so a broken mesh is scanned and
    // logged once, not on every Bind, until it changes.
    entry.vertexCount = mesh.vertices.size();
    entry.indexCount = mesh.indices.size();
    entry.revision = mesh.revision();
    const std::uint32_t outside = static_cast<std::uint32_t>(mesh.vertices.size());
    // With 4 vertices the indices 0 to 3 pass and 4 marks the mesh broken; drawing it would read
    // past the vertex buffer.
    entry.broken = std::any_of(mesh.indices.begin(), mesh.indices.end(),
                               [outside](std::uint32_t i) { return i >= outside; });
    if (entry.broken) {
        Log::Error("Renderer: mesh \"" + mesh.name + "\" has indices past its " + std::to_string(outside) +
                   " vertices; not drawn");
        return;
    }

    // Missing normals, uvs or colours (meshes made in code) read as up, zero and white.
    std::vector<float> interleaved(mesh.vertices.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        float* v = &interleaved[i * kFloatsPerVertex];
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 t = i < mesh.uv.size() ? mesh.uv[i] : glm::vec2(0);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        const float values[kFloatsPerVertex] = {
            mesh.vertices[i].x, mesh.vertices[i].y, mesh.vertices[i].z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }

    // Later uploads keep the same names and only replace the buffers' contents.
    if (!entry.vao) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ebo);
    }
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    // The element buffer binding is stored in the vertex array, so it has to follow
    // glBindVertexArray; Bind can then restore everything through the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // 12 floats make 48 bytes a vertex, with normal, uv and colour starting at bytes 12, 24 and
    // 32. The attribute locations 0 to 3 match those declared in kSurfaceVertex.
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
}

// Returns false for a broken mesh without binding its vertex array, so the caller must skip the
// draw.
bool GpuMeshCache::Bind(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    // An entry left by a mesh that died at the same address is stale.
    const bool stale = !added && !SameOwner(entry.mesh, mesh);
    const bool changed = added || stale || entry.vertexCount != mesh->vertices.size() ||
                         entry.indexCount != mesh->indices.size() || entry.revision != mesh->revision();
    if (changed) {
        entry.mesh = mesh;
        Upload(entry, *mesh);
    }
    if (entry.broken) return false;
    glBindVertexArray(entry.vao);
    return true;
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            Release(it->second);
            // erase returns the next entry, so the iterator moves on by itself here and is stepped
            // only in the other branch.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl
