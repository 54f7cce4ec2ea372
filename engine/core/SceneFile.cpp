/*
 * Turns scene JSON into a Scene filled with objects. ReadSceneFile reads the text once and tries
 * ReadSceneStreaming, which builds root entries while parsing; a null result sends the same text
 * through ParseText and ReadSceneJson. Both routes drive a SceneBuilder, which merges prefab
 * instances into plain entries, creates parents before children and registers ids in a
 * LoadContext. ResolveRefs has to come after the last object is built, since a reference may point
 * forward. Content errors leave as exceptions, and the unfinished scene is destroyed with its
 * unique_ptr.
 */
#include "engine/core/detail/SceneFile.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/core/detail/ContentFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/detail/JsonFastParse.h"
#include "engine/core/detail/JsonText.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using json = nlohmann::json;

constexpr int kMaxPrefabDepth = 16;  // a prefab that contains itself must end somewhere
// Objects are built recursively; prefabs inside prefabs could otherwise stack up
// far deeper than one file's nesting limit allows.
constexpr int kMaxObjectDepth = 256;
// Prefabs that hold several copies of the next one multiply: eight levels of ten
// copies would be a hundred million objects. The shipped scenes hold a few
// thousand; a scene that expands beyond this is refused before memory runs out.
constexpr std::size_t kMaxSceneObjects = 200000;

std::string ReadText(const std::filesystem::path& file, LoadContext& context) {
    std::string text, error;
    if (!ReadContentFile(file, text, error)) context.Fail(error);
    return text;
}

// Relies on Fail not returning, as the empty optional would otherwise be dereferenced.
json ParseText(const std::string& text, LoadContext& context) {
    std::string error;
    std::optional<json> document = ParseJsonText(text, error);
    if (!document) context.Fail(error);
    return std::move(*document);
}

json ParseFile(const std::filesystem::path& file, LoadContext& context) {
    return ParseText(ReadText(file, context), context);
}

// Builds objects into a scene it does not own; scene and context must outlive it. One builder
// serves a whole load, so its prefab cache and its object count cover all root entries together.
class SceneBuilder {
public:
    SceneBuilder(Scene& scene, LoadContext& context, std::filesystem::path prefabDir)
        : scene_(scene), context_(context), prefabDir_(std::move(prefabDir)) {}

    void BuildObjects(const json& list, Transform* parent, const std::string& parentPath) {
        if (!list.is_array()) context_.Fail("\"children\"/\"objects\" must be an array");
        for (std::size_t i = 0; i < list.size(); ++i) Build(list[i], parent, parentPath, 0);
    }

    // One entry of the scene's "objects".
    void BuildRoot(const json& entry) { Build(entry, nullptr, std::string(), 0); }

private:
    // Builds one entry of either kind. A plain entry goes straight to BuildPlain; an instance is
    // first merged with its prefab and then built as if it had been written out in full. `depth`
    // counts the enclosing prefab instances, not the parents.
    GameObject* Build(const json& entry, Transform* parent, const std::string& parentPath, int depth) {
        // The entry's own name is not known yet, so errors up to that point are reported at its
        // parent.
        context_.SetObjectPath(parentPath.empty() ? "(root)" : parentPath);
        if (!entry.is_object()) context_.Fail("an object entry must be a JSON object");
        if (!entry.contains("prefab")) return BuildPlain(entry, parent, parentPath, depth);

        if (!entry["prefab"].is_string()) context_.Fail("\"prefab\" must be a prefab name");
        // Each instance builds its content with depth + 1. A chain of 16 instances runs at depths
        // 0 to 15 and passes; the next one arrives with 16 and is refused.
        if (depth >= kMaxPrefabDepth) context_.Fail("prefabs nested too deep (a prefab containing itself?)");
        // Must live until BuildPlain returns, because the keys found there are pointers into it.
        const json merged = Instance(entry);
        // Ids inside the prefab get a scope of their own, so two instances of one prefab can both
        // define the same inner id.
        context_.OpenScope();
        GameObject* object = BuildPlain(merged, parent, parentPath, depth + 1);
        context_.CloseScope();
        // Done after the scope is closed, so that the id belongs to the entries around the
        // instance and not to the prefab's content.
        if (entry.contains("id")) DefineId(entry["id"], object);
        return object;
    }

    // The known keys of one object entry, found in one walk over its keys.
    struct ObjectKeys {
        const json* id = nullptr;
        const json* name = nullptr;
        const json* tag = nullptr;
        const json* layer = nullptr;
        const json* active = nullptr;
        const json* position = nullptr;
        const json* rotation = nullptr;
        const json* scale = nullptr;
        const json* components = nullptr;
        const json* children = nullptr;
        bool overrides = false;
        const std::string* unknown = nullptr;  // the first key that is none of them
    };

    // The result points into `entry`, which must outlive it. Collecting the keys first lets
    // BuildPlain apply them in its own fixed order, whatever order the walk meets them in.
    static ObjectKeys KeysOf(const json& entry) {
        ObjectKeys keys;
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string_view key = it.key();  // compared by length first, without strlen
            const json* value = &it.value();
            const json** slot = nullptr;
            // The length leaves few candidates: "scale" has five characters and is compared with
            // "layer" and "scale" alone. A key that matches none leaves the slot null and counts
            // as unknown.
            switch (key.size()) {
                case 2: slot = key == "id" ? &keys.id : nullptr; break;
                case 3: slot = key == "tag" ? &keys.tag : nullptr; break;
                case 4: slot = key == "name" ? &keys.name : nullptr; break;
                case 5: slot = key == "layer" ? &keys.layer : key == "scale" ? &keys.scale : nullptr; break;
                case 6:
                    if (key == "prefab") continue;  // handled by Build
                    slot = key == "active" ? &keys.active : nullptr;
                    break;
                case 8:
                    slot = key == "position"   ? &keys.position
                           : key == "rotation" ? &keys.rotation
                           : key == "children" ? &keys.children
                                               : nullptr;
                    break;
                case 9:
                    if (key == "overrides") {
                        keys.overrides = true;
                        continue;
                    }
                    break;
                case 10: slot = key == "components" ? &keys.components : nullptr; break;
                default: break;
            }
            if (slot) {
                *slot = value;
            } else if (!keys.unknown) {
                keys.unknown = &it.key();
            }
        }
        return keys;
    }

    GameObject* BuildPlain(const json& entry, Transform* parent, const std::string& parentPath, int depth) {
        // A prefab file whose root is itself an instance arrives here still holding a "prefab"
        // key. It goes back to Build with the raised depth, so a prefab naming itself as its root
        // ends at the limit. Returning before the counters below means the object is counted once.
        if (entry.contains("prefab")) return Build(entry, parent, parentPath, depth);
        // Counts nesting across prefab borders: 256 levels pass and the 257th fails. A failure
        // leaves the counter raised, which has no effect because the builder is dropped with the
        // load.
        if (++level_ > kMaxObjectDepth) {
            context_.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        }
        if (++objects_ > kMaxSceneObjects) {
            context_.Fail("expands to more than " + std::to_string(kMaxSceneObjects) + " objects");
        }
        const ObjectKeys keys = KeysOf(entry);
        std::string name = "GameObject";
        if (keys.name) {
            if (!keys.name->is_string()) context_.Fail("\"name\" must be a string");
            name = keys.name->get<std::string>();
        }
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        // Set before the remaining checks, so that their errors name this object and not its
        // parent.
        context_.SetObjectPath(path);
        if (keys.unknown) context_.Fail("unknown key \"" + *keys.unknown + "\"");
        if (keys.overrides) context_.Fail("\"overrides\" only apply to prefab instances");

        GameObject* object = scene_.CreateObject(std::move(name), parent);
        if (keys.id) DefineId(*keys.id, object);
        // An absent key leaves the object's own default in place, for the tag as for the layer.
        ReadScalar(keys.tag, "tag", object->tag);
        ReadScalar(keys.layer, "layer", object->layer);
        // Checks the final value, so it covers the default as well as a layer read from the file.
        // The bounds themselves, 0 and 31, are allowed.
        if (object->layer < 0 || object->layer > 31) {
            FieldScope scope(context_, "layer");
            context_.Fail("layer must be 0 to 31");
        }
        bool active = true;
        ReadScalar(keys.active, "active", active);
        object->SetActive(active);

        Transform& t = object->transform();
        if (keys.position) {
            FieldScope scope(context_, "position");
            glm::vec3 p;
            FieldCodec<glm::vec3>::Read(p, *keys.position, context_);
            t.SetLocalPosition(p);
        }
        if (keys.rotation) {
            FieldScope scope(context_, "rotation");
            glm::quat q;
            FieldCodec<glm::quat>::Read(q, *keys.rotation, context_);
            t.SetLocalRotation(q);
        }
        if (keys.scale) {
            FieldScope scope(context_, "scale");
            glm::vec3 s;
            FieldCodec<glm::vec3>::Read(s, *keys.scale, context_);
            t.SetLocalScale(s);
        }
        if (keys.components) ReadComponents(*object, *keys.components);
        if (keys.children) {
            const json& children = *keys.children;
            if (!children.is_array()) context_.Fail("\"children\" must be an array");
            // Children get the same `depth`, since a plain parent adds no prefab nesting; level_
            // tracks the hierarchy instead.
            for (const json& child : children) Build(child, &t, path, depth);
            // The children have moved the error path to themselves. It is put back for what the
            // caller still reports about this object, such as a bad instance id.
            context_.SetObjectPath(std::move(path));
        }
        --level_;
        return object;
    }

    // Adds the components in list order and fills each one before the next is added. A field is
    // read only if the registry knows it for that type and it is not read-only; any other key ends
    // the load.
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
            // Replaces the index by the type name in the error location, now that the type is
            // known. One pop and one push keep the stack level for the scope object above.
            context_.PopField();
            context_.PushField(typeName);
            // nlohmann::json keeps its keys sorted, so fields are set in alphabetical order, not
            // in the order written. A field's reader must not depend on another field having been
            // set first.
            for (auto it = c.begin(); it != c.end(); ++it) {
                const std::string& key = it.key();
                const std::string_view name = key;
                if (name == "type") continue;
                if (name == "enabled") {
                    if (!it.value().is_boolean()) context_.Fail("\"enabled\" must be true or false");
                    component->SetEnabled(it.value().get<bool>());
                    continue;
                }
                const FieldInfo* field = type->FindField(key);
                FieldScope fieldScope(context_, key);
                if (!field) context_.Fail("unknown field of " + typeName);
                if (field->readOnly) context_.Fail("field of " + typeName + " is not settable from a scene");
                field->read(component, it.value(), context_);
            }
        }
    }

    // A null pointer means the key was absent, and `out` keeps the value the caller gave it. A
    // JSON null in the file is a present value and goes to the codec.
    template <class T>
    void ReadScalar(const json* value, const char* key, T& out) {
        if (!value) return;
        FieldScope scope(context_, key);
        FieldCodec<T>::Read(out, *value, context_);
    }

    // Records the id on the object and in the context's current scope, so the caller's place
    // relative to OpenScope and CloseScope decides who can refer to it.
    void DefineId(const json& id, GameObject* object) {
        if (!id.is_string() || id.get<std::string>().empty()) context_.Fail("\"id\" must be a non-empty string");
        object->sceneId = id.get<std::string>();
        context_.DefineId(id.get<std::string>(), object);
    }

    // --- prefabs -----------------------------------------------------------
    const json& Prefab(const std::string& name) {
        auto it = prefabs_.find(name);
        if (it != prefabs_.end()) return it->second;
        // Rejects ".." anywhere in the name, and a leading slash, which would make the path
        // operator below discard prefabDir_. A name such as "props/crate" passes and leads to
        // props/crate.json under that directory.
        if (name.find("..") != std::string::npos || name.find('/') == 0) {
            context_.Fail("bad prefab name \"" + name + "\"");
        }
        const std::filesystem::path file = prefabDir_ / (name + ".json");
        // Faults in the prefab are first worded against its own file, then reported again through
        // the outer context, which adds where the prefab was being used.
        LoadContext prefabContext(file);
        try {
            json doc = ParseFile(file, prefabContext);
            if (!doc.is_object()) prefabContext.Fail("a prefab file holds one object");
            return prefabs_.emplace(name, std::move(doc)).first->second;
        } catch (const SceneLoadError& e) {
            context_.Fail("prefab \"" + name + "\": " + e.what());
        }
    }

    // Works on a copy, so the cached prefab stays as read for the next instance. The instance's
    // own keys are laid over first and "overrides" second, which lets an override also reach a
    // child that the instance has just added.
    json Instance(const json& entry) {
        json merged = Prefab(entry["prefab"].get<std::string>());
        merged.erase("id");  // the instance's id names the instance, in the outer scope
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "prefab" || key == "id") continue;
            if (key == "overrides") continue;
            LayOver(merged, key, it.value());
        }
        if (entry.contains("overrides")) {
            const json& overrides = entry["overrides"];
            if (!overrides.is_object()) context_.Fail("\"overrides\" must map child paths to object keys");
            for (auto it = overrides.begin(); it != overrides.end(); ++it) {
                json* child = FindChildEntry(merged, it.key());
                if (!child) context_.Fail("override for unknown child \"" + it.key() + "\" of the prefab");
                if (!it.value().is_object()) context_.Fail("an override must be an object");
                // The same merging rules hold for a child as for the root: its "components" are
                // merged by type, its "children" are appended and its other keys replaced.
                for (auto k = it.value().begin(); k != it.value().end(); ++k) LayOver(*child, k.key(), k.value());
            }
        }
        return merged;
    }

    // Lays one key over the target. Children are appended, components are matched by type, and any
    // other value is replaced whole, so a new "position" takes the place of all three numbers.
    // Unknown keys are copied too and reported when the object is built.
    void LayOver(json& target, const std::string& key, const json& value) {
        if (key == "children") {
            if (!value.is_array()) context_.Fail("\"children\" must be an array");
            json& children = PrefabList(target, "children");
            for (const json& c : value) children.push_back(c);
        } else if (key == "components") {
            if (!value.is_array()) context_.Fail("\"components\" must be an array");
            json& components = PrefabList(target, "components");
            // Indices already merged into, each taken at most once per call. With prefab
            // components [A, B] and instance entries [A, A], the first changes index 0 and the
            // second is appended, giving [A, B, A].
            std::set<std::size_t> used;
            for (const json& c : value) {
                const std::string type = ComponentTypeOf(c);
                if (type.empty()) context_.Fail("a component entry needs a \"type\"");
                bool mergedIn = false;
                for (std::size_t i = 0; i < components.size(); ++i) {
                    if (!used.count(i) && ComponentTypeOf(components[i]) == type) {
                        // Merges key by key: a prefab component with range 5 and intensity 2, laid
                        // over with range 8, ends with range 8 and intensity 2. A field that holds
                        // a list or an object is replaced, not merged.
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
        // Indexing inserts a null for a missing key, so a missing list and an explicit null both
        // become an empty array.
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

    // Walks the merged JSON one name per segment: "Door/Handle" takes the child named "Door", then
    // looks for "Handle" in its "children". The first match wins among equal names, and a child
    // without a "name" key is not found. Nested prefabs are not expanded yet, so their inner
    // children cannot be reached from here.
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
    std::size_t objects_ = 0;  // built so far, prefab copies included
    int level_ = 0;  // objects being built, outermost first
};

}  // namespace

// Builds from a whole parsed document. An object without "objects" gives an empty scene, while any
// other top-level key is refused before building starts.
std::unique_ptr<Scene> ReadSceneJson(const json& document, const std::filesystem::path& file, const std::string& name,
                                     int buildIndex, const std::filesystem::path& prefabDir) {
    LoadContext context(file);
    if (!document.is_object()) context.Fail("a scene file holds {\"objects\": [...]}");
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "objects") context.Fail("unknown top-level key \"" + it.key() + "\"");
    }
    auto scene = std::make_unique<Scene>(name, buildIndex);
    context.OpenScope();
    try {
        if (document.contains("objects")) {
            SceneBuilder builder(*scene, context, prefabDir);
            builder.BuildObjects(document["objects"], nullptr, "");
        }
        // Stays inside the try block, so that a JSON error thrown by a deferred callback is also
        // turned into a content error.
        context.ResolveRefs();
    } catch (const json::exception& e) {
        // A shape no check above foresaw still ends as a content error at the place it was met.
        context.Fail(std::string("bad value: ") + e.what());
    }
    return scene;
}

namespace {

// Whether the whole text is well-formed and {"objects": ...} alone, so that a fault met while
// building is the first the whole-document read would report too (not malformed text or an
// unknown top-level key further on).
bool OnlyObjects(const std::string& text) {
    const std::optional<json> document = ParseJsonFast(text);
    return document && document->size() == 1 && document->contains("objects");
}

// The usual scene file, {"objects": [...]} with text the quick reader takes, is built
// one entry at a time as it is read, so the whole document never exists at once.
// Null when the file is of another shape, or when a fault is met whose report the
// whole-document read could word differently (malformed text further on): the
// caller then reads it that way, from the start.
std::unique_ptr<Scene> ReadSceneStreaming(const std::string& text, const std::filesystem::path& file,
                                          const std::string& name, int buildIndex,
                                          const std::filesystem::path& prefabDir) {
    // Context and scene belong to this attempt alone. When it is given up, its ids and half-built
    // objects go with it, and the second read starts from nothing.
    LoadContext context(file);
    auto scene = std::make_unique<Scene>(name, buildIndex);
    context.OpenScope();
    SceneBuilder builder(*scene, context, prefabDir);
    try {
        // Each entry is handed over as soon as it is parsed, so a false result can come after some
        // objects have been built.
        if (!ReadJsonArrayMembersFast(text, "objects", [&](const json& entry) { builder.BuildRoot(entry); })) {
            return nullptr;
        }
        context.ResolveRefs();
    } catch (const SceneLoadError&) {
        // With {"objects": [...], "x": 1} a bad object is met here first, but the whole-document
        // read would complain about "x". The size is then 2, so null is returned and that read
        // gives the report.
        if (!OnlyObjects(text)) return nullptr;
        // Passes on the original error, with the location recorded when it was raised.
        throw;
    } catch (const json::exception& e) {
        if (!OnlyObjects(text)) return nullptr;
        context.Fail(std::string("bad value: ") + e.what());
    }
    return scene;
}

}  // namespace

// This context serves only to report a file that cannot be read or parsed; each build route makes
// its own. The text is kept, so falling back parses again without reading the file twice.
std::unique_ptr<Scene> ReadSceneFile(const std::filesystem::path& file, const std::string& name, int buildIndex,
                                     const std::filesystem::path& prefabDir) {
    LoadContext context(file);
    const std::string text = ReadText(file, context);
    if (auto scene = ReadSceneStreaming(text, file, name, buildIndex, prefabDir)) return scene;
    const json document = ParseText(text, context);
    return ReadSceneJson(document, file, name, buildIndex, prefabDir);
}

}  // namespace engine
