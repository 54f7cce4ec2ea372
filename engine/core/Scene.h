#pragma once
// Scene: the objects of one loaded scene file (or of the survivors' scene),
// owned here, with the ordered list of root objects.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // A running scene is attached to the world: its objects get callbacks.
    bool running() const { return running_; }

    // Creates an object in this scene, at the root or under `parent`.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    std::vector<Transform*>& rootTransforms() { return roots_; }
    const std::vector<Transform*>& rootTransforms() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Hierarchy-order walk over every object (active or not).
    template <class F>
    void ForEachObject(F&& visit) const;

    // A root object by name or a "Root/Child" path, active or not.
    GameObject* FindByPath(std::string_view path) const;

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    // Moves `object` and its descendants (objects owned here) into `target`.
    void MoveSubtreeTo(GameObject& object, Scene& target);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void DeleteObject(GameObject* object);

    std::string name_;
    int buildIndex_;
    bool running_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace detail {
template <class F>
void VisitSubtree(Transform& t, F&& visit) {
    visit(t.gameObject());
    // Copy: a visitor may reparent or create children.
    const std::vector<Transform*> children = t.children();
    for (Transform* c : children) VisitSubtree(*c, visit);
}
}  // namespace detail

template <class F>
void Scene::ForEachObject(F&& visit) const {
    const std::vector<Transform*> roots = roots_;
    for (Transform* r : roots) detail::VisitSubtree(*r, visit);
}
}  // namespace engine
