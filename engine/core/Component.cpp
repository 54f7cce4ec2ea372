/*
 * Connects a component to its object, its type and the current World. Routines and delayed calls
 * are kept by the World with the component as their owner, which is how they can be stopped
 * together.
 */
#include "engine/core/Component.h"

#include "engine/core/detail/ComponentPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void* Component::operator new(std::size_t size) { return component_pool::Allocate(size); }

void Component::operator delete(void* block, std::size_t size) noexcept { component_pool::Free(block, size); }

// Needs an attached component: gameObject_ is null until then.
const std::string& Component::name() const { return gameObject_->name; }

const std::string& Component::typeName() const { return type_->name; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside a running scene only the flag changes, and no refresh is asked for.
    if (gameObject_ && gameObject_->scene() && gameObject_->scene()->running()) {
        World::Current().RefreshComponent(*this);
    }
}

std::uint64_t Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(std::uint64_t id) { World::Current().StopRoutine(id); }

void Component::StopAllRoutines() { World::Current().StopRoutines(*this); }

void Component::Invoke(std::string_view method, float seconds) {
    // Passes an owned string, since the caller's text may be gone when the delay has passed.
    World::Current().Invoke(*this, std::string(method), seconds);
}

void Component::CancelInvoke() { World::Current().CancelInvokes(*this); }

bool Component::IsInvoking() const { return World::Current().IsInvoking(*this); }

}  // namespace engine
