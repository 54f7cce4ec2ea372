#pragma once
// SceneEvent: a list of calls bound in a scene file (target object, component
// type, operation, optional argument) plus listeners added by code. Raising it
// runs them in order, each inside the guard, so one failing call does not stop
// the rest.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/Value.h"

namespace engine {

struct SceneEventCall {
    Ref<GameObject> target;
    std::string component;  // registered type name
    std::string method;     // registered operation of that type
    Value argument;
};

class SceneEvent {
public:
    std::vector<SceneEventCall> calls;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return calls.empty() && listeners_.empty(); }
    // Raises the event: bound calls first, in file order, then code listeners.
    void Invoke() const;

private:
    std::vector<std::function<void()>> listeners_;
};

// Runs a registered operation by name on a component, inside the guard.
// Returns false (after logging) when the operation is unknown or failed.
bool CallMethod(Component& component, std::string_view method, const Value& argument = {});

template <>
struct FieldCodec<SceneEvent> {
    static void Read(SceneEvent& out, const json& value, LoadContext& context);
    static json Write(const SceneEvent& in);
};

}  // namespace engine
