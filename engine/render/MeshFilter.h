#pragma once
// MeshFilter: which mesh its object shows (drawn by the MeshRenderer beside it).
// In a scene file `mesh` names a primitive or a mesh file:
// {"type": "MeshFilter", "mesh": "cube"}, "meshes/chair.obj", a model
// "models/lamp.glb" or one node of a model "models/kitchen.glb#Fridge" (Mesh::Load).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Mesh.h"

namespace engine {

// A mesh field in a scene file is a primitive name or content path (or null);
// loading checks that it can be read.
using MeshRef = std::shared_ptr<const Mesh>;

template <>
struct FieldCodec<MeshRef> {
    static void Read(MeshRef& out, const json& value, LoadContext& context);
    static json Write(const MeshRef& in);
};

class MeshFilter : public Component {
public:
    MeshRef mesh;

    // The mesh shown; shared with every filter that names the same primitive or file.
    const MeshRef& sharedMesh() const { return mesh; }
    // Shows a mesh made at run time (a merged one, say). The renderer uploads it when it
    // first draws it; see Mesh::MarkModified for later edits.
    void SetMesh(std::shared_ptr<Mesh> newMesh) { mesh = std::move(newMesh); }
    void SetSharedMesh(MeshRef newMesh) { mesh = std::move(newMesh); }
};

}  // namespace engine
