/*
 * Tells whether the machine has a network address that could lead beyond itself. CurrentAt()
 * decides: an override wins, otherwise the cached answer serves until it is kProbeInterval old,
 * and then a probe runs. That is the function given to SetProbe() or, without one,
 * ProbeInterfaces(), which looks only at local interfaces and contacts no server.
 */
#include "engine/platform/detail/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <utility>

namespace engine {
namespace {

struct ReachabilityState {
    std::optional<bool> forced;
    std::function<bool()> probe;
    std::optional<bool> cached;
    std::chrono::steady_clock::time_point probedAt;
};

ReachabilityState& State() {
    static ReachabilityState state;
    return state;
}

// Link-local addresses are assigned without any network behind them.
bool Routable(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        std::uint32_t host = ntohl(v4->sin_addr.s_addr);
        bool linkLocal = (host & 0xFFFF0000u) == 0xA9FE0000u;  // 169.254/16
        return host != 0 && !linkLocal;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        const in6_addr& a = v6->sin6_addr;
        return !IN6_IS_ADDR_LINKLOCAL(&a) && !IN6_IS_ADDR_UNSPECIFIED(&a) && !IN6_IS_ADDR_LOOPBACK(&a);
    }
    // Other families, such as the AF_PACKET entries Linux lists, carry no IP address to judge.
    return false;
}

}  // namespace

Reachability NetworkReachability::Current() { return CurrentAt(std::chrono::steady_clock::now()); }

Reachability NetworkReachability::CurrentAt(std::chrono::steady_clock::time_point now) {
    ReachabilityState& s = State();
    bool reachable;
    if (s.forced) {
        reachable = *s.forced;
    } else {
        // The last test is for a time earlier than the last probe: its negative age would
        // otherwise pass as fresh.
        if (!s.cached || now - s.probedAt >= kProbeInterval || now < s.probedAt) {
            // A false answer is cached like a true one, so a new connection may show only after
            // the interval.
            s.cached = s.probe ? s.probe() : ProbeInterfaces();
            s.probedAt = now;
        }
        reachable = *s.cached;
    }
    return reachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
}

void NetworkReachability::SetOverride(std::optional<bool> reachable) { State().forced = reachable; }

std::optional<bool> NetworkReachability::currentOverride() { return State().forced; }

void NetworkReachability::SetProbe(std::function<bool()> probe) {
    ReachabilityState& s = State();
    s.probe = std::move(probe);
    // Otherwise the old probe's answer could still be served after the switch.
    s.cached.reset();
}

bool NetworkReachability::ProbeInterfaces() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network, and there is no list to free.
    if (::getifaddrs(&list) != 0) return false;
    bool usable = HasUsableInterface(list);
    ::freeifaddrs(list);
    return usable;
}

bool NetworkReachability::HasUsableInterface(const ifaddrs* list) {
    for (const ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // getifaddrs may list an interface that has no address, with a null pointer here.
        if (it->ifa_addr == nullptr) continue;
        if ((it->ifa_flags & IFF_UP) == 0 || (it->ifa_flags & IFF_LOOPBACK) != 0) continue;
        // Entries are per address, so an interface with a link-local and a routable address still
        // passes through the second one.
        if (Routable(it->ifa_addr)) return true;
    }
    return false;
}

}  // namespace engine
