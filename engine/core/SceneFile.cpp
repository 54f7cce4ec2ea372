/*
 * Turns scene JSON into a Scene in two passes: objects, components and ids are created while the
 * document is walked, then the references noted on the way are resolved. A prefab instance is
 * first expanded as JSON, by laying its keys over a copy of the prefab's document, and the merged
 * entry is then built like a plain object. One LoadContext runs through the build with the error
 * location, the id scopes and the pending references. The checks rely on its Fail throwing: code
 * after a failed check assumes the value is good.
 */
#include "engine/core/SceneFile.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Counts prefab instances along one branch, not plain nesting: the outermost has depth 0, so 16
// may nest and the 17th is refused.
constexpr int kMaxPrefabDepth = 16;  // a prefab that contains itself must end somewhere
// Objects are built recursively; prefabs inside prefabs could otherwise stack up
// far deeper than one file's nesting limit allows.
constexpr int kMaxObjectDepth = 256;

const std::set<std::string> kObjectKeys = {"id",       "name",  "tag",        "layer",    "active", "position",
                                           "rotation", "scale", "components", "children", "prefab", "overrides"};

json ParseFile(const std::filesystem::path& file, LoadContext& context) {
    std::ifstream in(file, std::ios::binary);
    if (!in) context.Fail("cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    std::optional<json> document = ParseJsonText(buffer.str(), error);
    if (!document) context.Fail(error);
    return std::move(*document);
}

// Builds the objects of one scene. Build and BuildPlain call each other down the tree: Build
// expands prefab instances, BuildPlain creates the object and descends into its children. After an
// error the builder can't be used again, because level_ is lowered only when an object completes.
class SceneBuilder {
public:
    SceneBuilder(Scene& scene, LoadContext& context, std::filesystem::path prefabDir)
        : scene_(scene), context_(context), prefabDir_(std::move(prefabDir)) {}

    void BuildObjects(const json& list, Transform* parent, const std::string& parentPath) {
        if (!list.is_array()) context_.Fail("\"children\"/\"objects\" must be an array");
        for (std::size_t i = 0; i < list.size(); ++i) Build(list[i], parent, parentPath, 0);
    }

private:
    GameObject* Build(const json& entry, Transform* parent, const std::string& parentPath, int depth) {
        // Until the entry's own name is known, errors are reported at the parent.
        context_.SetObjectPath(parentPath.empty() ? "(root)" : parentPath);
        if (!entry.is_object()) context_.Fail("an object entry must be a JSON object");
        if (!entry.contains("prefab")) return BuildPlain(entry, parent, parentPath, depth);

        if (!entry["prefab"].is_string()) context_.Fail("\"prefab\" must be a prefab name");
        if (depth >= kMaxPrefabDepth) context_.Fail("prefabs nested too deep (a prefab containing itself?)");
        const json merged = Instance(entry);
        // The scope keeps ids inside the prefab local, so two instances of a prefab that contains
        // an id "lamp" don't collide. The instance's own id is defined after CloseScope, where the
        // objects around it can refer to it.
        context_.OpenScope();
        GameObject* object = BuildPlain(merged, parent, parentPath, depth + 1);
        context_.CloseScope();
        if (entry.contains("id")) DefineId(entry["id"], object);
        return object;
    }

    GameObject* BuildPlain(const json& entry, Transform* parent, const std::string& parentPath, int depth) {
        // A prefab file may itself be an instance of another prefab. The merged entry then still
        // has a "prefab" key and goes round again, one depth further, before level_ is counted.
        if (entry.contains("prefab")) return Build(entry, parent, parentPath, depth);
        // Covers plain and prefab nesting together, since each object under construction adds one:
        // 256 levels pass and the 257th fails.
        if (++level_ > kMaxObjectDepth) {
            context_.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        }
        std::string name = "GameObject";
        if (entry.contains("name")) {
            if (!entry["name"].is_string()) context_.Fail("\"name\" must be a string");
            name = entry["name"].get<std::string>();
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        context_.SetObjectPath(path);
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (!kObjectKeys.count(it.key())) context_.Fail("unknown key \"" + it.key() + "\"");
        }
        // The key is in kObjectKeys so that it gets this message rather than "unknown key".
        // Instance has already used up the overrides of real prefab instances.
        if (entry.contains("overrides")) context_.Fail("\"overrides\" only apply to prefab instances");

        GameObject* object = scene_.CreateObject(name, parent);
        if (entry.contains("id")) DefineId(entry["id"], object);
        ReadScalar(entry, "tag", object->tag);
        ReadScalar(entry, "layer", object->layer);
        if (object->layer < 0 || object->layer > 31) {
            FieldScope scope(context_, "layer");
            context_.Fail("layer must be 0 to 31");
        }
        bool active = true;
        ReadScalar(entry, "active", active);
        object->SetActive(active);

        Transform& t = object->transform();
        if (entry.contains("position")) {
            FieldScope scope(context_, "position");
            glm::vec3 p;
            FieldCodec<glm::vec3>::Read(p, entry["position"], context_);
            t.SetLocalPosition(p);
        }
        if (entry.contains("rotation")) {
            FieldScope scope(context_, "rotation");
            glm::quat q;
            FieldCodec<glm::quat>::Read(q, entry["rotation"], context_);
            t.SetLocalRotation(q);
        }
        if (entry.contains("scale")) {
            FieldScope scope(context_, "scale");
            glm::vec3 s;
            FieldCodec<glm::vec3>::Read(s, entry["scale"], context_);
            t.SetLocalScale(s);
        }
        if (entry.contains("components")) ReadComponents(*object, entry["components"]);
        if (entry.contains("children")) {
            const json& children = entry["children"];
            if (!children.is_array()) context_.Fail("\"children\" must be an array");
            // The depth is passed on unchanged because only a prefab instance adds to it.
            for (const json& child : children) Build(child, &t, path, depth);
        }
        // The children have moved the error location to their own paths. It is put back so that a
        // bad instance id, checked in Build after this returns, is reported at this object.
        context_.SetObjectPath(path);
        --level_;
        return object;
    }

    void ReadComponents(GameObject& object, const json& list) {
        if (!list.is_array()) context_.Fail("\"components\" must be an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            FieldScope scope(context_, "components[" + std::to_string(i) + "]");
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                context_.Fail("a component entry needs a \"type\"");
            }
            const std::string typeName = c["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
            if (!type || !type->isComponent) context_.Fail("unknown component type \"" + typeName + "\"");
            if (!type->create) context_.Fail("component type \"" + typeName + "\" cannot be created from a file");
            Component* component = object.AddComponent(*type);
            // Swaps the "components[1]" style label for the type name now that it is known. One
            // pop and one push leave the field path as deep as before.
            context_.PopField();
            context_.PushField(typeName);
            // nlohmann::json iterates keys in sorted order, not file order, so "enabled" is
            // applied before a field such as "size". A component's field readers can't count on
            // the order in the file.
            for (auto it = c.begin(); it != c.end(); ++it) {
                const std::string& key = it.key();
                if (key == "type") continue;
                if (key == "enabled") {
                    if (!it.value().is_boolean()) context_.Fail("\"enabled\" must be true or false");
                    component->SetEnabled(it.value().get<bool>());
                    continue;
                }
                const FieldInfo* field = type->FindField(key);
                // Opened before the null check so that the error for an unknown field carries its
                // key.
                FieldScope fieldScope(context_, key);
                if (!field) context_.Fail("unknown field of " + typeName);
                if (field->readOnly) context_.Fail("field of " + typeName + " is not settable from a scene");
                field->read(component, it.value(), context_);
            }
        }
    }

    template <class T>
    void ReadScalar(const json& entry, const char* key, T& out) {
        if (!entry.contains(key)) return;
        FieldScope scope(context_, key);
        FieldCodec<T>::Read(out, entry[key], context_);
    }

    void DefineId(const json& id, GameObject* object) {
        if (!id.is_string() || id.get<std::string>().empty()) context_.Fail("\"id\" must be a non-empty string");
        // Kept on the object as well as in the context's current scope.
        object->sceneId = id.get<std::string>();
        context_.DefineId(id.get<std::string>(), object);
    }

    // --- prefabs -----------------------------------------------------------
    const json& Prefab(const std::string& name) {
        // Each prefab file is parsed once per builder. The returned reference stays valid when
        // later prefabs are added, as a std::map does not move its elements.
        auto it = prefabs_.find(name);
        if (it != prefabs_.end()) return it->second;
        // The name becomes part of a path under prefabDir_. A subfolder, as in "props/Lamp", is
        // accepted.
        if (name.find("..") != std::string::npos || name.find('/') == 0) {
            context_.Fail("bad prefab name \"" + name + "\"");
        }
        const std::filesystem::path file = prefabDir_ / (name + ".json");
        // A context of its own makes the inner message name the prefab file; the catch below wraps
        // it in an error at the instance's place in the scene.
        LoadContext prefabContext(file);
        try {
            json doc = ParseFile(file, prefabContext);
            if (!doc.is_object()) prefabContext.Fail("a prefab file holds one object");
            return prefabs_.emplace(name, std::move(doc)).first->second;
        } catch (const SceneLoadError& e) {
            context_.Fail("prefab \"" + name + "\": " + e.what());
        }
    }

    json Instance(const json& entry) {
        // A copy, so the cached document stays as it was for the next instance.
        json merged = Prefab(entry["prefab"].get<std::string>());
        merged.erase("id");  // the instance's id names the instance, in the outer scope
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "prefab" || key == "id") continue;
            if (key == "overrides") continue;
            LayOver(merged, key, it.value());
        }
        // Overrides come after the instance's own keys, so they can also reach children that the
        // instance has just added.
        if (entry.contains("overrides")) {
            const json& overrides = entry["overrides"];
            if (!overrides.is_object()) context_.Fail("\"overrides\" must map child paths to object keys");
            for (auto it = overrides.begin(); it != overrides.end(); ++it) {
                json* child = FindChildEntry(merged, it.key());
                if (!child) context_.Fail("override for unknown child \"" + it.key() + "\" of the prefab");
                if (!it.value().is_object()) context_.Fail("an override must be an object");
                for (auto k = it.value().begin(); k != it.value().end(); ++k) LayOver(*child, k.key(), k.value());
            }
        }
        return merged;
    }

    // Merges one key: children are appended, components are matched by type, and any other value
    // is replaced whole. An instance's "position" therefore takes over all three numbers.
    void LayOver(json& target, const std::string& key, const json& value) {
        if (key == "children") {
            if (!value.is_array()) context_.Fail("\"children\" must be an array");
            json& children = PrefabList(target, "children");
            for (const json& c : value) children.push_back(c);
        } else if (key == "components") {
            if (!value.is_array()) context_.Fail("\"components\" must be an array");
            json& components = PrefabList(target, "components");
            // Indices already matched, so that entries of the same type pair up in order. With two
            // BoxColliders in both prefab and instance, the first merges into the first and the
            // second into the second.
            std::set<std::size_t> used;
            for (const json& c : value) {
                const std::string type = ComponentTypeOf(c);
                if (type.empty()) context_.Fail("a component entry needs a \"type\"");
                bool mergedIn = false;
                for (std::size_t i = 0; i < components.size(); ++i) {
                    if (!used.count(i) && ComponentTypeOf(components[i]) == type) {
                        // Merged field by field: fields the instance doesn't mention keep the
                        // prefab's values, and a field it does mention is replaced whole.
                        for (auto f = c.begin(); f != c.end(); ++f) components[i][f.key()] = f.value();
                        used.insert(i);
                        mergedIn = true;
                        break;
                    }
                }
                if (!mergedIn) components.push_back(c);
            }
        } else {
            target[key] = value;
        }
    }

    // The prefab's list under `key`, which the instance's entries are added to.
    json& PrefabList(json& target, const char* key) {
        // Indexing a missing key inserts null, which then becomes an empty list, so a prefab
        // without this key can still be added to.
        json& list = target[key];
        if (list.is_null()) list = json::array();
        if (!list.is_array()) context_.Fail("the prefab's \"" + std::string(key) + "\" must be an array");
        return list;
    }

    // A component entry's type name; empty for an entry without one. Malformed
    // entries are merged with nothing and reported when the object is built.
    static std::string ComponentTypeOf(const json& entry) {
        if (!entry.is_object()) return {};
        auto type = entry.find("type");
        return type != entry.end() && type->is_string() ? type->get<std::string>() : std::string();
    }

    // Walks "Arm/Hand" from the prefab's root: first the child named "Arm", then "Hand" below it.
    // The root's own name is not part of the path, and the first of several children with the same
    // name wins. Only children written out in the merged JSON are found, not those a nested
    // instance gains when it is expanded later.
    static json* FindChildEntry(json& root, const std::string& path) {
        json* current = &root;
        std::stringstream segments(path);
        std::string segment;
        while (std::getline(segments, segment, '/')) {
            auto children = current->find("children");
            if (children == current->end() || !children->is_array()) return nullptr;
            json* next = nullptr;
            for (json& c : *children) {
                if (c.is_object() && c.contains("name") && c["name"] == segment) {
                    next = &c;
                    break;
                }
            }
            if (!next) return nullptr;
            current = next;
        }
        return current;
    }

    Scene& scene_;
    LoadContext& context_;
    std::filesystem::path prefabDir_;
    std::map<std::string, json> prefabs_;
    int level_ = 0;  // objects being built, outermost first
};

}  // namespace

std::unique_ptr<Scene> ReadSceneJson(const json& document, const std::filesystem::path& file, const std::string& name,
                                     int buildIndex, const std::filesystem::path& prefabDir) {
    LoadContext context(file);
    if (!document.is_object()) context.Fail("a scene file holds {\"objects\": [...]}");
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "objects") context.Fail("unknown top-level key \"" + it.key() + "\"");
    }
    // A new scene is not running, so CreateObject registers nothing with the world during the
    // build. If an error is thrown, this pointer frees the half-built scene.
    auto scene = std::make_unique<Scene>(name, buildIndex);
    // The outermost id scope, for ids outside any prefab.
    context.OpenScope();
    try {
        if (document.contains("objects")) {
            SceneBuilder builder(*scene, context, prefabDir);
            builder.BuildObjects(document["objects"], nullptr, "");
        }
        // Runs last so that a reference can name an object further down in the file. The builder
        // and its merged entries are gone by now, so a deferred callback may not refer to them.
        context.ResolveRefs();
    } catch (const json::exception& e) {
        // A shape no check above foresaw still ends as a content error at the place it was met.
        context.Fail(std::string("bad value: ") + e.what());
    }
    return scene;
}

std::unique_ptr<Scene> ReadSceneFile(const std::filesystem::path& file, const std::string& name, int buildIndex,
                                     const std::filesystem::path& prefabDir) {
    // Serves only errors from opening and parsing; ReadSceneJson makes its own context for the
    // build.
    LoadContext context(file);
    const json document = ParseFile(file, context);
    return ReadSceneJson(document, file, name, buildIndex, prefabDir);
}

}  // namespace engine
