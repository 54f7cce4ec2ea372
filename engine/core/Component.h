#pragma once
// Component: the base of every behaviour. The frame loop calls the hooks in the
// order written down in World.h; a hook that throws is logged and play goes on.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/detail/Object.h"
#include "engine/core/detail/Routine.h"
#include "engine/core/detail/Value.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;

// Which per-frame hooks a component class overrides, so passes skip the rest.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookOnGUI = 1u << 3,
    kHookPointer = 1u << 4,
    kHookPause = 1u << 5,
};
constexpr int kHookKinds = 6;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Components come from size-class slabs (detail/ComponentPool.h); a deleting destructor passes the
    // dynamic type's size back. Over-aligned types take the general heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::align_val_t align) noexcept { ::operator delete(block, align); }

    GameObject& gameObject() const { return *gameObject_; }
    // Cached at attach time: every Update that moves its object reads it, and the hop
    // through the object would cost a cache miss per component in a large scene.
    Transform& transform() const { return *transform_; }
    const std::string& name() const;

    // The enabled switch of this component (not of its object).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, in a running scene.
    bool isActiveAndEnabled() const { return live_; }

    // Lifecycle hooks. Awake runs once, when the object is first active in a running
    // scene; OnEnable/OnDisable on each change of isActiveAndEnabled; Start once,
    // before the first Update; OnDestroy when destroyed, if Awake ran.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerOver() {}
    virtual void OnPointerUp() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnGUI() {}

    // Starts a routine: it runs at once up to its first wait. Returns an id for StopRoutine.
    std::uint64_t StartRoutine(Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopAllRoutines();

    // Calls the registered operation `method` of this component after `seconds` of
    // scaled time (in the routines step of the frame in which the time has come).
    void Invoke(std::string_view method, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const;

    const TypeInfo& type() const { return *type_; }
    const std::string& typeName() const;
    std::uint32_t hooks() const { return hooks_; }

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint32_t hooks_ = ~0u;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // OnEnable ran and OnDisable has not
    bool destroying_ = false;  // Destroy requested; gone at the end of the frame
    bool startQueued_ = false;
    bool registered_ = false;           // in the world's per-hook lists
    std::uint32_t startSlot_ = 0;       // index in the world's start queue while startQueued_
    std::uint32_t hookSlots_[kHookKinds] = {};  // index in each per-hook list it is in
};

// Compile-time mask of the hooks a class overrides: `&T::Update` names Component's
// own member unless T (or a base between) declares one.
template <class T>
constexpr std::uint32_t HookMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) mask |= kHookOnGUI;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), void (Component::*)()> ||
                  !std::is_same_v<decltype(&T::OnPointerOver), void (Component::*)()> ||
                  !std::is_same_v<decltype(&T::OnPointerUp), void (Component::*)()>)
        mask |= kHookPointer;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>) mask |= kHookPause;
    return mask;
}

}  // namespace engine

// Component::GetComponent is defined with GameObject.
#include "engine/core/GameObject.h"
