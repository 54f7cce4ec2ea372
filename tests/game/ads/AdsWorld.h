#pragma once
// A world for the ad code: a scene with the shared ad controller, the fallback
// helper, the in-house panels "Big" and "2", a statistics client and a reward
// listener bound to a counter; simulated networks that load in 3 frames and
// videos of half a second; links logged instead of opened; screen reports
// written to the data folder's analytics.log (no collector is set).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/detail/AdReadiness.h"
#include "engine/services/ads/detail/AdNetwork.h"
#include "engine/services/ads/AdOverlay.h"
#include "engine/services/ads/SettingsFile.h"

namespace roomy_test {

class RewardCounter : public engine::Component {
public:
    static inline int count = 0;
    void Count() { ++count; }
};

class AdsWorld : public GameWorld {
public:
    // The objects of a main menu ("Menu", "CoinsText") whose reward listener pays coins.
    static const char* kMenuObjects;

protected:
    static constexpr int kLoadFrames = 3;

    void SetUp() override;
    void TearDown() override;

    // Writes settings.json with these "addIds" and loads the ad scene; `withMenu`
    // adds kMenuObjects.
    void Load(const std::string& addIds = "{}", bool withMenu = false);
    // Sets every network's fill, then `ready` ones to ready.
    void Networks(std::initializer_list<const char*> ready);
    void Pop(int value);
    void LoadsFinish() { Frames(kLoadFrames + 1); }
    // Plays the video on screen to its end and closes it.
    void WatchAndClose();
    bool PanelShown() const;
    bool Child(const char* name, std::initializer_list<int> path) const;
    bool Logged(const std::string& line) const { return engine::Log::Contains(line, logStart); }
    // The screen-view hits written so far, field by field, values decoded.
    std::vector<std::map<std::string, std::string>> SentHits() const;
    std::vector<std::string> SentScreens() const;  // their screen names

    // Shows and loads of every simulated network, by name, taken before a request.
    using NetworkCounts = std::map<std::string, std::pair<int, int>>;
    static NetworkCounts CountNetworks();
    // The names of the networks that showed a video, and that loaded one, since `before`,
    // each run together in name order ("" for none).
    struct Acted {
        std::string shown, loaded;
    };
    static Acted ActedSince(const NetworkCounts& before);
};

}  // namespace roomy_test
