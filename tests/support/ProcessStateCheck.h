#pragma once
// Fails a test that leaves process-wide state other than it found it. CTest runs
// every test in a process of its own, where such a leak harms no one and goes
// unseen; in one process it fails some later, innocent test, or lets a later
// test pass on what an earlier one left. The check runs either way, so the
// leaking test is named wherever it runs.
//
// Each probe reads one piece of state as a sorted list of entries; a test fails
// when any probe reads differently after it than before it (fixture torn down).
// The engine's probes are built in; a test program adds those of its own layers
// from a static initialiser.
#include <functional>
#include <string>
#include <vector>

namespace roomy_test {

using ProcessStateProbe = std::function<std::vector<std::string>()>;

// Returns true, to be called from a static initialiser.
bool AddProcessStateProbe(std::string what, ProcessStateProbe probe);

}  // namespace roomy_test
