#pragma once
// Whether the machine looks connected: a network interface other than loopback is
// up and has a routable IPv4 or IPv6 address. Cheap enough to ask every frame: the
// interfaces are looked at most once per second.
#include <chrono>
#include <functional>
#include <optional>

struct ifaddrs;

namespace engine {

enum class Reachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,  // phones only; never reported on a desktop
    ReachableViaLocalAreaNetwork,
};

class NetworkReachability {
public:
    static Reachability Current();
    // Current() at a given steady-clock time, so tests can step the cache.
    static Reachability CurrentAt(std::chrono::steady_clock::time_point now);

    // true/false forces the answer (--offline, `set net on|off`); nullopt goes back to probing.
    static void SetOverride(std::optional<bool> reachable);
    static std::optional<bool> currentOverride();

    // Replaces the interface probe (tests); nullptr restores it. Drops the cached answer.
    static void SetProbe(std::function<bool()> probe);

    // The interface probe itself, uncached.
    static bool ProbeInterfaces();
    // The rule ProbeInterfaces applies to a getifaddrs() list.
    static bool HasUsableInterface(const ifaddrs* list);

    static constexpr std::chrono::milliseconds kProbeInterval{1000};
};

}  // namespace engine
