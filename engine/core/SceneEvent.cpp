/*
 * Raises the calls bound in a scene file and converts them to and from JSON. Read checks component
 * type, method and argument kind against the type registry while loading, but leaves object
 * references to deferred callbacks that run once the objects exist. Invoke later finds the
 * component on each target again and passes it to CallMethod, which looks the operation up by name
 * and runs it inside Guarded.
 */
#include "engine/core/SceneEvent.h"

#include "engine/core/detail/Guard.h"
#include "engine/core/Log.h"

namespace engine {

// The lookup uses the component's runtime type, so an unknown name is logged with the object's
// path and nothing runs. Otherwise the result is whatever Guarded reports for the call.
bool CallMethod(Component& component, std::string_view method, const Value& argument) {
    const MethodInfo* info = component.type().FindMethod(method);
    if (!info) {
        Log::Error("No operation " + std::string(method) + " on " + component.typeName() + " of \"" +
                   component.gameObject().Path() + "\"");
        return false;
    }
    return Guarded(&component, method, [&] { info->call(&component, argument); });
}

// A missing target or component is logged and skipped, and the result of CallMethod is ignored, so
// later calls still run.
void SceneEvent::Invoke() const {
    // Copy first: a call may change the event it is raised from.
    const std::vector<SceneEventCall> snapshot = calls;
    for (const SceneEventCall& call : snapshot) {
        GameObject* target = call.target.TryGet();
        if (!target) {
            Log::Error("Scene event call " + call.component + "." + call.method + ": target object is missing");
            continue;
        }
        Component* component = target->GetComponent(call.component);
        if (!component) {
            Log::Error("Scene event call " + call.component + "." + call.method + ": \"" + target->Path() +
                       "\" has no " + call.component);
            continue;
        }
        CallMethod(*component, call.method, call.argument);
    }
    // Copied only after the bound calls have run: a listener added by a bound call still runs in
    // this raise, while one added by another listener waits for the next.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) Guarded(nullptr, "scene event listener", listener);
}

void FieldCodec<SceneEvent>::Read(SceneEvent& out, const json& value, LoadContext& context) {
    if (!value.is_array()) context.Fail("expected an array of calls");
    out.calls.clear();
    // Sized once before the loop because the deferred callbacks below keep references to elements.
    // Until the references are resolved, nothing may grow, shrink or replace this vector.
    out.calls.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        FieldScope scope(context, "[" + std::to_string(i) + "]");
        const json& entry = value[i];
        SceneEventCall& call = out.calls[i];
        if (!entry.is_object()) context.Fail("expected {\"target\", \"component\", \"method\"}");
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& k = it.key();
            if (k != "target" && k != "component" && k != "method" && k != "arg") {
                context.Fail("unknown key \"" + k + "\" in a scene event call");
            }
        }
        if (!entry.contains("target") || !entry["target"].is_string()) context.Fail("call without a target id");
        if (!entry.contains("component") || !entry["component"].is_string())
            context.Fail("call without a component type");
        if (!entry.contains("method") || !entry["method"].is_string()) context.Fail("call without a method");
        call.component = entry["component"].get<std::string>();
        call.method = entry["method"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Instance().Find(call.component);
        if (!type || !type->isComponent) context.Fail("unknown component type \"" + call.component + "\"");
        const MethodInfo* method = type->FindMethod(call.method);
        if (!method) context.Fail("unknown method \"" + call.method + "\" of " + call.component);
        const bool hasArg = entry.contains("arg");
        // Fails when exactly one side has an argument: an Int method without "arg" gives false !=
        // true, and a method of kind None with "arg" gives true != false.
        if (hasArg != (method->arg != ArgKind::None)) {
            context.Fail(call.component + "." + call.method +
                         (hasArg ? " takes no argument" : " needs an argument (\"arg\")"));
        }
        if (hasArg && method->arg == ArgKind::Object) {
            const json& a = entry["arg"];
            if (!a.is_object() || !a.contains("ref") || !a["ref"].is_string()) {
                context.Fail(call.component + "." + call.method + " takes a scene object: \"arg\": {\"ref\": \"id\"}");
            }
            // The referenced object may stand later in the file, so the argument stays empty until
            // references are resolved.
            context.DeferRef(a["ref"].get<std::string>(),
                             [&call](GameObject* target) { call.argument = Value(target); });
        } else if (hasArg) {
            const json& a = entry["arg"];
            try {
                Value v;
                if (a.is_boolean()) v = a.get<bool>();
                else if (a.is_number_integer()) v = a.get<int>();
                else if (a.is_number()) v = a.get<float>();
                else if (a.is_string()) v = a.get<std::string>();
                else context.Fail("argument must be a bool, number or string");
                // Check now that the argument converts to what the method takes.
                switch (method->arg) {
                    case ArgKind::Bool: v = v.AsBool(); break;
                    case ArgKind::Int: v = v.AsInt(); break;
                    case ArgKind::Float: v = v.AsFloat(); break;
                    case ArgKind::String: v = v.AsString(); break;
                    case ArgKind::None:
                    case ArgKind::Object: break;
                }
                // Stores the converted value, not the one written: 3 given to a Float method is
                // kept as a float.
                call.argument = v;
            } catch (const std::invalid_argument& e) {
                context.Fail(std::string("bad argument: ") + e.what());
            }
        }
        const std::string componentName = call.component;
        // Whether the target has the component can only be checked here, when the target and its
        // components have been built.
        context.DeferRef(entry["target"].get<std::string>(), [&call, &context, componentName](GameObject* target) {
            if (!target->GetComponent(componentName)) {
                context.Fail("target \"" + target->Path() + "\" has no " + componentName + " component");
            }
            call.target = target;
        });
    }
}

json FieldCodec<SceneEvent>::Write(const SceneEvent& in) {
    json a = json::array();
    for (const SceneEventCall& c : in.calls) {
        json e = {{"target", ObjectRefString(c.target.TryGet())}, {"component", c.component}, {"method", c.method}};
        // An absent argument is left out altogether, because Read refuses "arg" for a method that
        // takes none.
        if (!c.argument.empty()) {
            if (std::holds_alternative<Ref<Object>>(c.argument.raw())) {
                auto* o = dynamic_cast<GameObject*>(c.argument.AsObject());
                e["arg"] = {{"ref", ObjectRefString(o)}};
            } else {
                // Written as text whatever its kind; Read takes a string here and converts it to
                // the kind the method declares.
                e["arg"] = c.argument.ToString();
            }
        }
        a.push_back(e);
    }
    return a;
}

}  // namespace engine
