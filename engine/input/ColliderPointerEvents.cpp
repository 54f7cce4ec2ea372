/*
 * Casts a ray from the main camera through the pointer and calls the pointer hooks of components
 * on the game object it hits. The UI has to set overUi for the frame before this stage runs, since
 * a pointer over the UI counts as hitting nothing here.
 */
#include "engine/input/detail/ColliderPointerEvents.h"

#include "engine/core/detail/Guard.h"
#include "engine/input/Pointer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

void Send(GameObject* object, const char* name, void (Component::*hook)()) {
    if (!object || !object->activeInHierarchy()) return;
    // By handle: a callback may destroy or disable the others.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object->components()) {
        if (c->hooks() & kHookPointer) receivers.emplace_back(c.get());
    }
    for (const Ref<Component>& r : receivers) {
        Component* c = r.TryGet();
        if (c && c->isActiveAndEnabled()) Guarded(c, name, [&] { (c->*hook)(); });
    }
}

}  // namespace

void ColliderPointerEvents::PointerStage() {
    GameObject* over = nullptr;
    Camera* camera = Camera::main();
    if (camera && !Pointer::overUi()) {
        RaycastHit hit;
        if (Physics::Raycast(camera->ScreenPointToRay(Pointer::position()), hit)) over = &hit.gameObject();
    }
    hovered_ = over;
    if (Pointer::wentDown() && over) {
        pressedOn_ = over;
        Send(over, "OnPointerDown", &Component::OnPointerDown);
    }
    // Read back through the handle, because an OnPointerDown callback may have destroyed the
    // object and left `over` dangling.
    if (over) Send(hovered_.TryGet(), "OnPointerOver", &Component::OnPointerOver);
    if (Pointer::wentUp()) {
        // The release goes to the object that took the press, even when the pointer has since
        // moved off it.
        GameObject* target = pressedOn_.TryGet();
        pressedOn_ = nullptr;
        Send(target, "OnPointerUp", &Component::OnPointerUp);
    }
}

}  // namespace engine
