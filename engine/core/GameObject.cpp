/*
 * Builds scene objects around a Transform that exists from construction on, and passes their
 * changes to the current World. Activation, hierarchy and component changes reach the World only
 * while the owning scene is running; before that they just alter the object's own fields. The
 * static lookups share one depth-first walk over the running scenes. Destruction is handed to the
 * World as a request, so nothing is deleted here.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneEvent.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {
const std::vector<Transform*>& ChildrenOf(const Transform& t) { return t.children(); }
Transform* ParentOf(const Transform& t) { return t.parent(); }
GameObject& OwnerOf(const Transform& t) { return t.gameObject(); }
}  // namespace detail

// The Transform is linked by hand and becomes the first entry of components_. Its raw pointer
// stays valid after the move, because moving a unique_ptr leaves the object where it is.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    transform->transform_ = transform.get();
    transform->type_ = &TypeOf<Transform>();
    transform->hooks_ = 0;
    components_.push_back(std::move(transform));
}

// Children are owned by the scene, not by their parent; the scene deletes them.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Outside a running scene only the flag changes.
    if (scene_ && scene_->running()) World::Current().RefreshSubtree(*this);
}

void GameObject::OnHierarchyChanged() {
    if (scene_ && scene_->running()) World::Current().RefreshSubtree(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type, std::uint32_t hooks) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    raw->type_ = &type;
    raw->hooks_ = hooks;
    components_.push_back(std::move(component));
    // The component is owned and fully linked before the World sees it, and it is registered
    // before it is refreshed.
    if (scene_ && scene_->running()) {
        World& world = World::Current();
        world.RegisterComponent(*raw);
        world.RefreshComponent(*raw);
    }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    // A type without a factory gives null and leaves the object unchanged.
    if (!type.create) return nullptr;
    std::unique_ptr<Component> component = type.create();
    Component* raw = component.get();
    AttachComponent(std::move(component), type, type.hooks);
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        // Components marked for destruction may still be in the list, so they are passed over.
        if (!c->destroying_ && c->type().IsA(typeName)) return c.get();
    }
    return nullptr;
}

void GameObject::SendMessage(std::string_view method, const Value& argument) {
    if (!activeInHierarchy_) return;
    // Receivers are collected before any call, because a called method may add or remove
    // components and so invalidate a loop over components_. A reference that has become null by
    // its turn is skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : components_) {
        if (c->type().FindMethod(method)) receivers.emplace_back(c.get());
    }
    for (const Ref<Component>& r : receivers) {
        if (Component* c = r.TryGet()) CallMethod(*c, method, argument);
    }
}

std::string GameObject::Path() const {
    std::string path = name;
    // Each ancestor is put in front: "C" becomes "B/C", then "A/B/C".
    for (Transform* p = transform_->parent(); p; p = p->parent()) path = p->gameObject().name + "/" + path;
    return path;
}

namespace {

// A visitor that returns true ends the walk for all scenes, not just the current one.
template <class F>
void ForEachActiveObject(F&& visit) {
    World* world = World::TryCurrent();
    if (!world) return;
    for (const auto& scene : world->scenes()) {
        if (!scene->running()) continue;
        bool stop = false;
        // Depth-first, skipping inactive subtrees entirely.
        std::vector<Transform*> stack(scene->rootTransforms().rbegin(), scene->rootTransforms().rend());
        while (!stack.empty() && !stop) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject& o = t->gameObject();
            if (!o.activeInHierarchy()) continue;
            if (visit(o)) stop = true;
            // Pushed last to first, so the first child is popped next: a root with children A and
            // B is visited as root, A, A's subtree, B.
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
        if (stop) return;
    }
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    // With a slash the whole path from the root must match, and a leading slash is optional:
    // "/A/B" finds the object whose path is "A/B".
    if (nameOrPath.find('/') != std::string_view::npos) {
        ForEachActiveObject([&](GameObject& o) {
            if (o.Path() == nameOrPath || (nameOrPath.front() == '/' && o.Path() == nameOrPath.substr(1))) {
                found = &o;
                return true;
            }
            return false;
        });
        return found;
    }
    ForEachActiveObject([&](GameObject& o) {
        if (o.name == nameOrPath) found = &o;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    ForEachActiveObject([&](GameObject& o) {
        if (o.tag == t) found = &o;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    ForEachActiveObject([&](GameObject& o) {
        if (o.tag == t) out.push_back(&o);
        // Never stops early, so matches from every running scene are gathered.
        return false;
    });
    return out;
}

GameObject* GameObject::Create(std::string objectName) {
    return World::Current().activeScene().CreateObject(std::move(objectName));
}

void Destroy(Object* object) {
    if (!object) return;
    // An object that is neither a GameObject nor a Component is ignored.
    if (auto* o = dynamic_cast<GameObject*>(object)) {
        World::Current().RequestDestroy(*o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        World::Current().RequestDestroy(*c);
    }
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Current().MarkDontDestroyOnLoad(*object);
}

}  // namespace engine
