/*
 * Keeps one process-wide list of noted arguments and registers Hit by name for scene event
 * bindings.
 */
#include "EventProbe.h"

#include "engine/core/Reflection.h"

namespace roomy_test {

std::vector<std::string>& DecorEventProbe::Hits() {
    static std::vector<std::string> hits;
    return hits;
}

ROOMY_REFLECT(DecorEventProbe, "DecorEventProbe", t) { t.Method("Hit", &DecorEventProbe::Hit); }

}  // namespace roomy_test
