/*
 * Takes a JSON snapshot of the world and saves it. DumpState goes through the loaded scenes and
 * passes their root objects to DumpObject, which calls itself for the children, so the JSON nests
 * as the transform tree does. WriteStateDump only turns a finished document into text and stores
 * it. Since ordered_json keeps insertion order, the order of the assignments here is the order of
 * keys in the output.
 */
#include "app/StateDump.h"

#include <system_error>

#include "engine/core/GlobalFlags.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/detail/AtomicFile.h"
#include "engine/platform/detail/PreferenceStore.h"

namespace roomy {
namespace {

// A dump must not stop at one field or flag that cannot be read.
template <class F>
nlohmann::ordered_json Safely(F&& read) {
    try {
        // The conversion to JSON sits inside the try as well, so a failure there is caught like
        // one in read(). Parentheses matter: with braces the value could end up wrapped in an
        // array.
        return nlohmann::ordered_json(read());
    } catch (const std::exception& e) {
        return "<unreadable: " + std::string(e.what()) + ">";
    }
}

}  // namespace

nlohmann::ordered_json DumpObject(const engine::GameObject& object) {
    const engine::Transform& t = object.transform();
    nlohmann::ordered_json out = {
        {"name", object.name},
        {"tag", object.tag},
        {"layer", object.layer},
        {"activeSelf", object.activeSelf()},
        {"activeInHierarchy", object.activeInHierarchy()},
        {"position", nlohmann::ordered_json(engine::FieldCodec<glm::vec3>::Write(t.localPosition()))},
        {"rotation", nlohmann::ordered_json(engine::FieldCodec<glm::quat>::Write(t.localRotation()))},
        {"scale", nlohmann::ordered_json(engine::FieldCodec<glm::vec3>::Write(t.localScale()))},
    };
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& c : object.components()) {
        if (c.get() == &t) continue;
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        // Converted to the Component base before the type is lost: a void pointer cannot be
        // adjusted later, and a base may lie at another address than the derived object.
        const void* raw = static_cast<const engine::Component*>(c.get());
        for (const engine::FieldInfo* field : c->type().AllFields()) {
            // A field whose write throws "bad" is stored as "<unreadable: bad>", and the loop goes
            // on.
            fields[field->name] = Safely([&] { return field->write(raw); });
        }
        components.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}, {"fields", std::move(fields)}});
    }
    out["components"] = std::move(components);
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    // Inactive children are not filtered out here; the recursion ends at a transform without
    // children.
    for (const engine::Transform* child : t.children()) children.push_back(DumpObject(child->gameObject()));
    out["children"] = std::move(children);
    return out;
}

nlohmann::ordered_json DumpState(engine::World& world, const engine::PreferenceStore& prefs) {
    nlohmann::ordered_json out;
    const engine::Scene* active = world.TryActiveScene();
    // With no active scene the key is still present, holding null.
    out["activeScene"] = active ? nlohmann::ordered_json(active->name()) : nlohmann::ordered_json();
    nlohmann::ordered_json scenes = nlohmann::ordered_json::array();
    for (const auto& scene : world.scenes()) {
        nlohmann::ordered_json objects = nlohmann::ordered_json::array();
        for (const engine::Transform* root : scene->rootTransforms())
            objects.push_back(DumpObject(root->gameObject()));
        scenes.push_back(
            {{"name", scene->name()}, {"buildIndex", scene->buildIndex()}, {"objects", std::move(objects)}});
    }
    out["scenes"] = std::move(scenes);
    nlohmann::ordered_json globals = nlohmann::ordered_json::object();
    for (const engine::GlobalFlag* flag : engine::AllGlobals())
        globals[flag->name] = Safely([&] { return flag->get(); });
    out["globals"] = std::move(globals);
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : prefs.values()) values[key] = value;
    out["prefs"] = std::move(values);
    return out;
}

bool WriteStateDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump, std::string& error) {
    std::error_code ec;
    // A bare file name has no folder to create. The error code overload does not throw on failure;
    // the write below then reports the problem.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string problem;
    // Names and texts may hold invalid UTF-8, on which dump() would throw by default; replace puts
    // U+FFFD there instead.
    if (!engine::WriteFileAtomically(file, dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                                     problem, /*sync=*/false)) {
        error = "cannot write " + file.string() + ": " + problem;
        return false;
    }
    return true;
}

}  // namespace roomy
