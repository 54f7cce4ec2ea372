/*
 * Turns an exception caught in a callback into a single line in the error log.
 */
#include "engine/core/detail/Guard.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void ReportCallbackError(const Component* component, std::string_view callback, std::string_view what) {
    std::string line = "Exception in ";
    // With a component the line reads like: Exception in Door.Update on "Hall/Door": message.
    // Without one, only the callback is named.
    if (component) {
        line += component->typeName();
        line += '.';
        line += callback;
        line += " on \"";
        line += component->gameObject().Path();
        line += '"';
    } else {
        line += callback;
    }
    line += ": ";
    line += what;
    Log::Error(line);
}

}  // namespace engine
