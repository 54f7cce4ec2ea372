#pragma once
// Transform: position, rotation and scale of a game object relative to its
// parent, and the ordered list of its children. Every game object has exactly
// one, as its first component.
//
// Conventions: right-handed, +Y up; an object looks along its local -Z
// (`forward()`), +X is `right()`. Euler angles are degrees, applied Z, then X,
// then Y (yaw last), so (pitch, yaw, roll) read as a camera operator would.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
public:
    // Local (relative to the parent).
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat q);
    void SetLocalScale(glm::vec3 s);
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat q);
    void SetEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorldMatrix() const;
    // Changes whenever this transform's world matrix may have changed (its own
    // change, an ancestor's, or a new parent), so watchers need not compare matrices.
    std::uint64_t changeVersion() const { return changeVersion_; }
    // Changes with every such change of a watched transform (see AddWatcher): an
    // equal value means that no watched transform can have moved in between.
    static std::uint64_t watchedChangeCount() { return watchedChangeCount_; }
    // Something that mirrors this transform elsewhere (a collider's shape) watches
    // it, so that a change anywhere else in the scene does not send it looking.
    void AddWatcher() { ++watchers_; }
    void RemoveWatcher() { --watchers_; }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;

    void Translate(glm::vec3 delta, Space relativeTo = Space::Self);
    void Rotate(glm::vec3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    // Hierarchy. Children keep their order; later siblings draw above earlier ones in UI.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    // Throws std::out_of_range for an index outside the children.
    Transform& GetChild(std::size_t index) const;
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a descendant by "A/B" path; null when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty() {
        // A dirty matrix has not been read since its last change, so nobody can hold the
        // current version yet: no need to bump it again (descendants are dirty too).
        if (!worldDirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    std::vector<Transform*>& SiblingList();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint64_t changeVersion_ = 0;
    std::uint32_t watchers_ = 0;
    static inline std::uint64_t changeCount_ = 0;
    static inline std::uint64_t watchedChangeCount_ = 0;
};

// The turn path is inline: objects that turn a little every frame call it from
// their Update, and out of line each step passed its quaternion through memory.

inline void Transform::SetLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

inline glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
    // qy * qx * qz written out from half-angle sines and cosines: the same turn as
    // the Y * X * Z matrix, without building it.
    const glm::vec3 half = glm::radians(degrees) * 0.5f;
    // Most turns are about one axis: the other two cost no sine or cosine.
    const auto sine = [](float a) { return a == 0.0f ? 0.0f : std::sin(a); };
    const auto cosine = [](float a) { return a == 0.0f ? 1.0f : std::cos(a); };
    const float sx = sine(half.x), cx = cosine(half.x);
    const float sy = sine(half.y), cy = cosine(half.y);
    const float sz = sine(half.z), cz = cosine(half.z);
    return glm::quat(cy * cx * cz + sy * sx * sz,   // w
                     cy * sx * cz + sy * cx * sz,   // x
                     sy * cx * cz - cy * sx * sz,   // y
                     cy * cx * sz - sy * sx * cz);  // z
}

inline void Transform::Rotate(glm::vec3 eulerDegrees, Space relativeTo) {
    const glm::quat r = EulerToQuat(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

}  // namespace engine
