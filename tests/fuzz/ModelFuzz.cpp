// Model reading: any bytes are either refused with a reason or give a mesh the renderer can
// draw as it is (every index inside the vertices, one normal, uv and material per place).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/render/detail/GlbMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    engine::Mesh mesh;
    try {
        mesh = engine::MeshFromGlb(bytes, "", "models/fuzz.glb");
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::size_t n = mesh.vertices.size();
    if (mesh.normals.size() != n || mesh.uv.size() != n || (!mesh.colors.empty() && mesh.colors.size() != n) ||
        mesh.indices.empty() || mesh.indices.size() % 3 != 0 || mesh.materials.size() != mesh.subMeshes.size()) {
        std::abort();
    }
    for (std::uint32_t i : mesh.indices) {
        if (i >= n) std::abort();
    }
    std::size_t covered = 0;
    for (const engine::SubMesh& s : mesh.subMeshes) {
        if (s.indexStart != covered) std::abort();
        covered += s.indexCount;
    }
    if (covered != mesh.indices.size()) std::abort();
    return 0;
}
