/*
 * Tests how the engine decides whether the network is reachable, first the cached answer and then
 * the rule behind it. A forced override wins over the probe; without one, the probe's yes or no
 * becomes a Reachability value that is held for a second. Time is passed in through CurrentAt(),
 * so the cache is tested without sleeping. The interface rule is tested separately on hand-built
 * ifaddrs lists, so no result depends on the network of the machine. Override and probe are static
 * state, which the fixture clears after each of its tests.
 */
#include "engine/platform/detail/NetworkReachability.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace roomy_test {
namespace {

using engine::NetworkReachability;
using engine::Reachability;
using namespace std::chrono_literals;

class NetworkReachabilityTest : public ::testing::Test {
protected:
    // The probes installed by the tests capture locals by reference. One left in place would be
    // called after those locals are gone, and a leftover override would decide the next test.
    void TearDown() override {
        NetworkReachability::SetOverride(std::nullopt);
        NetworkReachability::SetProbe(nullptr);
    }
};

struct OverrideCase {
    const char* name;
    // nullopt sets no override, so the probe decides; false is a real override that forces "not
    // reachable".
    std::optional<bool> forced;
    bool interfacesUp;
    Reachability expected;
};
void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.name; }

class ReachabilityOverride : public NetworkReachabilityTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(ReachabilityOverride, WinsOverTheProbe) {
    const OverrideCase& c = GetParam();
    int probes = 0;
    NetworkReachability::SetProbe([&] {
        ++probes;
        return c.interfacesUp;
    });
    NetworkReachability::SetOverride(c.forced);
    EXPECT_EQ(NetworkReachability::Current(), c.expected);
    // An override must not even call the probe. The count of 1 also needs that no answer cached by
    // an earlier test is still in use.
    EXPECT_EQ(probes, c.forced ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReachabilityOverride,
    ::testing::Values(OverrideCase{"ForcedOnWhileDown", true, false, Reachability::ReachableViaLocalAreaNetwork},
                      OverrideCase{"ForcedOffWhileUp", false, true, Reachability::NotReachable},
                      OverrideCase{"ProbedUp", std::nullopt, true, Reachability::ReachableViaLocalAreaNetwork},
                      OverrideCase{"ProbedDown", std::nullopt, false, Reachability::NotReachable}),
    [](const ::testing::TestParamInfo<OverrideCase>& info) { return info.param.name; });

TEST_F(NetworkReachabilityTest, ClearingTheOverrideGoesBackToTheProbe) {
    NetworkReachability::SetProbe([] { return true; });
    NetworkReachability::SetOverride(false);
    EXPECT_EQ(NetworkReachability::Current(), Reachability::NotReachable);
    NetworkReachability::SetOverride(std::nullopt);
    EXPECT_EQ(NetworkReachability::Current(), Reachability::ReachableViaLocalAreaNetwork);
}

TEST_F(NetworkReachabilityTest, TheInterfacesAreProbedAtMostOncePerSecond) {
    int probes = 0;
    bool up = true;
    // Both locals are captured by reference, so changing `up` later alters what the next real
    // probe reports.
    NetworkReachability::SetProbe([&] {
        ++probes;
        return up;
    });
    const auto start = std::chrono::steady_clock::now();

    // The last frame is at 99 * 5 ms = 495 ms, well inside the second, so the first call's probe
    // has to serve all 100.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(NetworkReachability::CurrentAt(start + frame * 5ms), Reachability::ReachableViaLocalAreaNetwork);
    }
    EXPECT_EQ(probes, 1);

    up = false;  // the cable is pulled; the cached answer stands until a second has passed
    EXPECT_EQ(NetworkReachability::CurrentAt(start + 999ms), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(probes, 1);
    // The limit is inclusive: an answer 999 ms old is reused, one exactly 1000 ms old is probed
    // again.
    EXPECT_EQ(NetworkReachability::CurrentAt(start + 1000ms), Reachability::NotReachable);
    EXPECT_EQ(probes, 2);
    // Age counts from the latest probe, at 1000 ms, so this answer is only 500 ms old and is still
    // reused.
    EXPECT_EQ(NetworkReachability::CurrentAt(start + 1500ms), Reachability::NotReachable);
    EXPECT_EQ(probes, 2);
}

// One fake getifaddrs() entry with the storage its pointers refer to.
struct FakeInterface {
    std::string name;
    unsigned flags;
    std::optional<std::string> address;  // IPv4 or IPv6 text; nullopt: no address
    bool packet = false;                 // an AF_PACKET (link layer) entry
};

// Builds a linked ifaddrs list. The entries point into the three vectors, which get their full
// size up front and must not grow afterwards; a copy of the list would still point into the
// original.
class FakeInterfaceList {
public:
    explicit FakeInterfaceList(const std::vector<FakeInterface>& interfaces)
        : entries_(interfaces.size()), addresses_(interfaces.size()), names_(interfaces.size()) {
        for (std::size_t i = 0; i < interfaces.size(); ++i) {
            const FakeInterface& f = interfaces[i];
            names_[i] = f.name;
            ifaddrs& e = entries_[i];
            std::memset(&e, 0, sizeof e);
            e.ifa_name = names_[i].data();
            e.ifa_flags = f.flags;
            sockaddr_storage& storage = addresses_[i];
            std::memset(&storage, 0, sizeof storage);
            if (f.packet) {
                storage.ss_family = AF_PACKET;
                e.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
            } else if (f.address) {
                auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
                auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
                // inet_pton() returns 1 only for valid text of the given family, so "::1" fails as
                // IPv4 and is then parsed as IPv6.
                if (::inet_pton(AF_INET, f.address->c_str(), &v4->sin_addr) == 1) {
                    v4->sin_family = AF_INET;
                } else {
                    EXPECT_EQ(::inet_pton(AF_INET6, f.address->c_str(), &v6->sin6_addr), 1) << *f.address;
                    v6->sin6_family = AF_INET6;
                }
                e.ifa_addr = reinterpret_cast<sockaddr*>(&storage);
            }
            // The last entry keeps the null ifa_next from the memset, which ends the list.
            if (i + 1 < interfaces.size()) e.ifa_next = &entries_[i + 1];
        }
    }
    const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_[0]; }

private:
    std::vector<ifaddrs> entries_;
    std::vector<sockaddr_storage> addresses_;
    std::vector<std::string> names_;
};

struct InterfaceCase {
    const char* name;
    std::vector<FakeInterface> interfaces;
    bool reachable;
};
void PrintTo(const InterfaceCase& c, std::ostream* os) { *os << c.name; }

class InterfaceRule : public ::testing::TestWithParam<InterfaceCase> {};

TEST_P(InterfaceRule, NeedsAnUpNonLoopbackInterfaceWithARoutableAddress) {
    FakeInterfaceList list(GetParam().interfaces);
    EXPECT_EQ(NetworkReachability::HasUsableInterface(list.head()), GetParam().reachable);
}

constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
constexpr unsigned kLoopback = IFF_UP | IFF_RUNNING | IFF_LOOPBACK;

INSTANTIATE_TEST_SUITE_P(
    Lists, InterfaceRule,
    ::testing::Values(
        InterfaceCase{"NoInterfaces", {}, false},
        InterfaceCase{"LoopbackOnly", {{"lo", kLoopback, "127.0.0.1"}, {"lo", kLoopback, "::1"}}, false},
        InterfaceCase{"EthernetIpv4", {{"lo", kLoopback, "127.0.0.1"}, {"eth0", kUp, "192.168.1.20"}}, true},
        InterfaceCase{"EthernetIpv6", {{"eth0", kUp, "2001:db8::5"}}, true},
        InterfaceCase{"InterfaceDown", {{"eth0", 0, "192.168.1.20"}}, false},
        InterfaceCase{"Ipv6LinkLocalOnly", {{"eth0", kUp, "fe80::1"}}, false},
        InterfaceCase{"Ipv4LinkLocalOnly", {{"eth0", kUp, "169.254.7.1"}}, false},
        InterfaceCase{"LinkLayerOnly", {{"eth0", kUp, std::nullopt, true}}, false},
        InterfaceCase{"NoAddress", {{"wlan0", kUp, std::nullopt}}, false},
        InterfaceCase{"DownThenUp", {{"eth0", 0, "10.0.0.2"}, {"wlan0", kUp, "10.0.0.3"}}, true}),
    [](const ::testing::TestParamInfo<InterfaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace roomy_test
