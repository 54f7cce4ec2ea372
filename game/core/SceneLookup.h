#pragma once
// Lookups of what a level scene must hold, for every mode's components. Each
// throws engine::MissingReference when it is not there, so the operation ends
// through the engine's guard just as it does on an empty scene reference.
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"

namespace game {

template <class T>
T& RequireComponent(const engine::GameObject& object) {
    T* component = object.GetComponent<T>();
    if (!component) {
        throw engine::MissingReference("\"" + object.Path() + "\" has no " + engine::TypeOf<T>().name + " component");
    }
    return *component;
}

inline engine::GameObject& RequireTagged(std::string_view tag) {
    engine::GameObject* object = engine::GameObject::FindWithTag(tag);
    if (!object) throw engine::MissingReference("no active object tagged \"" + std::string(tag) + "\"");
    return *object;
}

inline engine::Camera& RequireMainCamera() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) throw engine::MissingReference("no enabled camera tagged \"MainCamera\"");
    return *camera;
}

}  // namespace game
