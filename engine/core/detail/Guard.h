#pragma once
// The guard around every callback the engine makes into game code: an exception
// ends that callback only. One error line names the component, the callback and
// the object; the frame goes on with the next callback.
#include <exception>
#include <string_view>

namespace engine {

class Component;

void ReportCallbackError(const Component* component, std::string_view callback, std::string_view what);

template <class F>
bool Guarded(const Component* component, std::string_view callback, F&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportCallbackError(component, callback, e.what());
    } catch (...) {
        ReportCallbackError(component, callback, "unknown exception");
    }
    return false;
}

}  // namespace engine
