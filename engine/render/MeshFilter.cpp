#include "engine/render/MeshFilter.h"

namespace engine {

void FieldCodec<MeshRef>::Read(MeshRef& out, const json& value, LoadContext& context) {
    out = nullptr;
    if (value.is_null()) return;
    if (!value.is_string()) context.Fail("expected a primitive name, a mesh path or null");
    std::string problem;
    out = Mesh::Load(value.get<std::string>(), &problem);
    if (!out) context.Fail("mesh \"" + value.get<std::string>() + "\" " + problem);
}

// Meshes made at run time have no name and are written as null.
json FieldCodec<MeshRef>::Write(const MeshRef& in) { return in && !in->name.empty() ? json(in->name) : json(nullptr); }

ROOMY_REFLECT(MeshFilter, "MeshFilter", t) { t.Field("mesh", &MeshFilter::mesh); }

}  // namespace engine
