/*
 * Stores each object's pose relative to its parent and derives world values by walking up the
 * parent chain. Local setters write a field and mark the subtree dirty; the cached world matrix is
 * rebuilt on the next read. World setters convert into the parent's space and then use the local
 * setters. Hierarchy edits keep the parent pointer and the sibling list, which is the parent's
 * children or the scene's roots, in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// Extracts the angles in the same Y, X, Z order that EulerToQuat composes, then stores them as x =
// pitch, y = yaw, z = roll.
glm::vec3 Transform::QuatToEuler(glm::quat q) {
    float yaw = 0, pitch = 0, roll = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), yaw, pitch, roll);
    glm::vec3 d = glm::degrees(glm::vec3(pitch, yaw, roll));
    // Report angles in [0, 360) like editors do.
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0) d[i] += 360.0f;
        // Rounding noise just below zero would otherwise read as almost a full turn: -0.00005
        // becomes about 359.99995 above and is reported as 0.
        if (d[i] >= 359.9999f) d[i] = 0.0f;
    }
    return d;
}

// The recursion stops at a child that is already dirty. That relies on everything below a dirty
// transform being dirty too, which holds because localToWorldMatrix cleans the parents before it
// cleans the child.
void Transform::MarkSubtreeDirty() {
    worldDirty_ = true;
    changeVersion_ = ++changeCount_;
    if (watchers_) ++watchedChangeCount_;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Points are scaled first, then rotated, then moved, so the position is not affected by
        // this transform's own scale.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Composed from the quaternions rather than taken from the matrix, so scale in the chain
    // cannot distort it. Each ancestor multiplies on the left.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return glm::normalize(q);
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

// Measures the length of each matrix column, so the sign is lost: a root with local scale -2
// reports 2.
glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorldMatrix();
    return glm::vec3(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
}

// Under an unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as
// (2, 0, 0).
void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(glm::quat q) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, -1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return rotation() * d; }

void Transform::Translate(glm::vec3 delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    if (glm::length(axis) == 0.0f) return;
    const glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the pivot, then the object itself by the same amount. Around the
    // origin, 90 degrees about +Y takes (1, 0, 0) to (0, 0, -1).
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    glm::vec3 up = worldUp;
    // Looking along the up vector leaves the roll undefined, so +Z replaces it, as when looking
    // straight down with the default up.
    if (glm::length(glm::cross(glm::normalize(dir), glm::normalize(up))) < 1e-4f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtRH(glm::normalize(dir), up));
}

std::vector<Transform*>& Transform::SiblingList() {
    if (parent_) return parent_->children_;
    return gameObject().scene()->rootTransforms();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walks from the new parent to its root before anything changes, so a refused call leaves the
    // hierarchy as it was.
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) throw std::invalid_argument("SetParent would make a transform its own ancestor");
    }
    // The world pose must be read while the old parent is still attached; afterwards these calls
    // would answer for the new one.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();

    Scene* oldScene = gameObject().scene();
    std::vector<Transform*>& oldList = SiblingList();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    parent_ = parent;
    if (parent && parent->gameObject().scene() != oldScene) {
        oldScene->MoveSubtreeTo(gameObject(), *parent->gameObject().scene());
    }
    SiblingList().push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    // MarkDirty does nothing on a dirty transform, but a new parent must always give a new
    // version. Clearing the flag first forces the bump here and lets it reach the children.
    worldDirty_ = false;
    MarkDirty();
    gameObject().OnHierarchyChanged();
}

Transform& Transform::GetChild(std::size_t index) const {
    if (index >= children_.size()) {
        throw std::out_of_range("child index " + std::to_string(index) + " of \"" + gameObject().name +
                                "\", which has " + std::to_string(children_.size()) + " children");
    }
    return *children_[index];
}

std::size_t Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts positions after this transform is taken out, and larger values are clamped: in
// A, B, C, moving A to 2 gives B, C, A.
void Transform::SetSiblingIndex(std::size_t index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(SiblingList().size()); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes one path segment per pass and descends into the first child of that name. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* c : current->children_) {
            if (c->gameObject().name == segment) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace engine
