#pragma once
// TutorialMultiTap: counts calls of IncrementCounter and raises OnClick once,
// on the fourth; later calls only count.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

class TutorialMultiTap : public engine::Component {
public:
    static constexpr int kTapsBeforeClick = 3;  // OnClick comes with the call after these

    engine::SceneEvent OnClick;
    void IncrementCounter();

private:
    friend struct TutorialMultiTapFields;
    int i = 0;
    bool isInvoked = false;
};

}  // namespace game
