#pragma once
// Lets a scene bind what a finished rewarded video gives: OnVideoCompleted is
// raised on every live listener when a rewarded video plays to its end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace engine {

class RewardedVideoListener : public Component {
public:
    SceneEvent OnVideoCompleted;

    void OnEnable() override;
    void OnDisable() override;

    static void RaiseAll();
    int raised = 0;

private:
    static std::vector<RewardedVideoListener*>& Live();
};

}  // namespace engine
