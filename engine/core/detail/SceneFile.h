#pragma once
// Scene files and prefabs (JSON). A scene file is {"objects": [object, ...]}, an
// object is
//
//   {"id": "door", "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [pitch, yaw, roll] or [x, y, z, w],
//    "scale": [x, y, z],
//    "components": [{"type": "BoxCollider", "enabled": true, "size": [1, 2, 0.1]}],
//    "children": [object, ...]}
//
// and a prefab instance is {"prefab": "Marker", "id": ..., <object keys>,
// "overrides": {"Child/Path": {<object keys>}}}: the prefab file
// (prefabs/Marker.json, one object) with the instance's keys laid over it.
// Component entries merge with the prefab's first component of the same type;
// "children" are added after the prefab's own. Ids inside a prefab are local to
// each instance. References name an object's id.
//
// Meshes and models are named by MeshFilter's "mesh" field: a primitive
// ("cube"), an OBJ file ("meshes/chair.obj"), a glTF binary ("models/sofa.glb",
// drawn with its own materials unless MeshRenderer's "materials" replace one), or
// one node of it with what hangs below, in the node's own coordinates
// ("models/kitchen.glb#Fridge"). A model that cannot be read stops the load
// like any bad value.
//
// Any error (malformed JSON, unknown key, type, field or method, bad value,
// dangling reference) throws SceneLoadError naming the file, object and field.
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/detail/LoadContext.h"
#include "engine/core/Scene.h"

namespace engine {

std::unique_ptr<Scene> ReadSceneFile(const std::filesystem::path& file, const std::string& name, int buildIndex,
                                     const std::filesystem::path& prefabDir);

// The same from a parsed document; `file` is only used in messages.
std::unique_ptr<Scene> ReadSceneJson(const nlohmann::json& document, const std::filesystem::path& file,
                                     const std::string& name, int buildIndex, const std::filesystem::path& prefabDir);

}  // namespace engine
