/*
 * Keeps the one journal the test components write to, and registers Probe and Quiet by string name
 * so that reflection can reach their fields and methods.
 */
#include "Probe.h"

#include <stdexcept>

namespace roomy_test {

// The static is built on the first call, so entries outlive a world and pile up until someone
// clears them.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Probe::Update() {
    Note("Update");
    if (throwInUpdate) UseTarget();  // target unset: MissingReference
}

ROOMY_REFLECT(Probe, "Probe", t) {
    t.Field("label", &Probe::label);
    t.Field("counter", &Probe::counter);
    t.Field("speed", &Probe::speed);
    t.Field("target", &Probe::target);
    t.Field("numbers", &Probe::numbers);
    t.Field("onPing", &Probe::onPing);
    t.Field("throwInUpdate", &Probe::throwInUpdate);
    t.Method("Ping", &Probe::Ping);
    t.Method("Add", &Probe::Add);
    t.Method("Raise", &Probe::Raise);
    t.Method("UseTarget", &Probe::UseTarget);
}

ROOMY_REFLECT(Quiet, "Quiet", t) {
    t.State("pings", &Quiet::pings);
    t.Method("Ping", &Quiet::Ping);
}

}  // namespace roomy_test
