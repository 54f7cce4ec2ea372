#pragma once
// Models: glTF 2.0 binaries (.glb) flattened into one Mesh, so that a model
// goes wherever a mesh does (filters, colliders, the mesh combiner) and adds no
// objects to the scene's hierarchy.
//
// - Nodes: every node of the file's scene, each primitive's vertices moved by its
//   node's world matrix; or, given a node name, that node and what hangs below it
//   in the node's own coordinates (its own placement left out, since the scene
//   object that shows it places it).
// - Each triangle primitive (list, strip or fan) is one sub-mesh; points and lines
//   are left out, with its material in Mesh::materials:
//   base colour factor and texture (TEXCOORD_n as the texture says), alpha for
//   BLEND materials only, unlit for KHR_materials_unlit, specular from 1 - roughness,
//   doubleSided making the mesh open (no back faces culled).
// - Shading baked so that pieces sit grounded: COLOR_0 and the occlusion texture
//   (read at each vertex) multiply into Mesh::colors.
// - Missing normals are worked out from the triangles; missing uvs read as zero.
//
// Everything else (animations, skins, morph targets, cameras, lights, emission)
// is ignored. A file that cannot be drawn as it says (a bad accessor, an index
// past its vertices, a cycle of nodes, an unknown primitive mode, sparse
// accessors, no triangles at all) is refused whole.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// True for paths whose file is a model (".glb", any case).
bool IsModelPath(std::string_view path);

// A model file read once, from which any of its nodes can be taken; the meshes taken share
// its decoded textures. `name` (the content path) names the textures. Both throw
// std::runtime_error saying what is wrong.
class GlbFile {
public:
    GlbFile(std::string_view bytes, const std::string& name);
    ~GlbFile();
    GlbFile(const GlbFile&) = delete;
    GlbFile& operator=(const GlbFile&) = delete;

    // `node` empty for the whole model.
    Mesh MeshOf(std::string_view node) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed_;
};

// The same for one mesh: `bytes` is the whole file.
Mesh MeshFromGlb(std::string_view bytes, std::string_view node, const std::string& name);

}  // namespace engine
