/*
 * Owns a scene's objects in one flat list, while the hierarchy sits beside it as plain Transform
 * pointers: parent and child links plus the scene's root list. Creating, moving and deleting have
 * to keep both in step. Release takes an object out of the flat list and hands its ownership to
 * the caller, for another scene to adopt or for deletion.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Scene::~Scene() {
    // Unlink before deleting so no transform points at a deleted parent meanwhile.
    for (auto& o : objects_) {
        o->transform_->parent_ = nullptr;
        o->transform_->children_.clear();
    }
    objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    raw->scene_ = this;
    objects_.push_back(std::move(object));
    // A parent that belongs to another scene is ignored and the object becomes a root here, so
    // links made here stay within one scene.
    if (parent && parent->gameObject().scene_ == this) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    } else {
        roots_.push_back(raw->transform_);
    }
    if (running_) World::Current().RegisterComponent(*raw->transform_);
    raw->OnHierarchyChanged();
    return raw;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // For "Door/Handle" slash is 4, first is "Door" and the rest, "Handle", goes to
    // Transform::Find. Without a slash, substr takes the whole path.
    const std::string_view first = path.substr(0, slash);
    for (Transform* r : roots_) {
        if (r->gameObject().name != first) continue;
        if (slash == std::string_view::npos) return &r->gameObject();
        // Root names may repeat, so a failed lookup under one root moves on to the next root of
        // that name.
        if (Transform* t = r->Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::MoveSubtreeTo(GameObject& object, Scene& target) {
    if (!object.transform_->parent_) {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), object.transform_), roots_.end());
        target.roots_.push_back(object.transform_);
    }
    detail::VisitSubtree(*object.transform_, [&](GameObject& o) {
        if (auto owned = Release(&o)) {
            o.scene_ = &target;
            target.objects_.push_back(std::move(owned));
        }
    });
}

void Scene::DeleteObject(GameObject* object) {
    Transform* t = object->transform_;
    std::vector<Transform*>& siblings = t->parent_ ? t->parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent_ = nullptr;
    // The subtree is listed before anything is freed, because the walk reads transforms that the
    // loop below destroys. VisitSubtree lists parents before children, hence the reverse order.
    std::vector<GameObject*> subtree;
    detail::VisitSubtree(*t, [&](GameObject& o) { subtree.push_back(&o); });
    // Children first, so no deleted object is ever a live parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        (*it)->transform_->children_.clear();
        Release(*it).reset();
    }
}

}  // namespace engine
