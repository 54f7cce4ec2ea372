#pragma once
// The state dump of automation scripts (`dump FILE`): the active scene, the
// object tree of every loaded scene, the registered globals and the
// preference store, as one JSON document:
//
//   {"activeScene": "Menu",
//    "scenes": [{"name": "Menu", "buildIndex": 0, "objects": [object, ...]}],
//    "globals": {"coinsAmount": 120, ...},
//    "prefs": {"coins": 120, ...}}
//
// where an object is {"name", "tag", "layer", "activeSelf", "activeInHierarchy",
// "position", "rotation" (Euler degrees), "scale" (all local), "components":
// [{"type", "enabled", "fields": {name: value}}], "children": [object, ...]}.
// The Transform is given by the position, rotation and scale and is not
// repeated among the components.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class PreferenceStore;
class World;
}  // namespace engine

namespace roomy {

nlohmann::ordered_json DumpObject(const engine::GameObject& object);
nlohmann::ordered_json DumpState(engine::World& world, const engine::PreferenceStore& prefs);
// Writes the document (indented), creating the folder; false with `error` when it cannot.
bool WriteStateDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump, std::string& error);

}  // namespace roomy
