#pragma once
// GameObject: a named node of a scene with a tag, a layer, an active flag, a
// Transform and components. Objects are owned by their scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/detail/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/detail/Value.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    std::string sceneId;  // the stable id from the scene file, if any

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: OnEnable/OnDisable of the affected components run
    // inside this call. Deactivating stops the routines and delayed calls of
    // every component in the subtree.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // First component whose registered type is `typeName` or derives from it.
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Runs the registered operation `method` on every component of this object
    // that has one (each inside the guard). Inactive objects and objects with no
    // such operation ignore the message.
    void SendMessage(std::string_view method, const Value& argument = {});

    // "Parent/Child" path from the scene root, for messages.
    std::string Path() const;

    // Lookup over active objects of all loaded scenes, in hierarchy order; made
    // anew at each call. `Find` accepts a "Parent/Child" path.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Creates an object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");

private:
    friend class Scene;
    friend class Transform;
    friend class World;
    void AttachComponent(std::unique_ptr<Component> component, const TypeInfo& type, std::uint32_t hooks);
    void OnHierarchyChanged();

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only while in a running scene
    bool destroying_ = false;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* GameObject::AddComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    AttachComponent(std::move(component), TypeOf<T>(), HookMaskOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroying_) continue;
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

}  // namespace engine

namespace engine {

// Hierarchy steps for the templates below, which cannot see Transform.
namespace detail {
const std::vector<Transform*>& ChildrenOf(const Transform& t);
Transform* ParentOf(const Transform& t);
GameObject& OwnerOf(const Transform& t);
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_) {
        if (T* t = GetComponent<T>()) return t;
    }
    for (Transform* child : detail::ChildrenOf(*transform_)) {
        if (T* t = detail::OwnerOf(*child).GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = detail::ParentOf(*t)) {
        if (T* c = detail::OwnerOf(*t).GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine
