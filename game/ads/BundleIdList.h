#pragma once
// BundleIdList: the shared holder of the more-apps page's two string lists and
// two lock objects. The last one created is `instance`.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BundleIdList : public engine::Component {
public:
    static inline engine::Ref<BundleIdList> instance;

    std::mutex locker;
    std::mutex moreAppLocker;
    std::vector<std::string> urls;
    std::vector<std::string> onlyOnDisplay;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
