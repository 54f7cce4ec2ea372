#pragma once
// LockedLevelHint: on the lock overlay of a challenge level button (child 0,
// with a collider in front of the button). A tap on it says which level opens
// this one ("Finish Challenge 9") with the lock sound, instead of nothing.
#include <string>

#include "engine/core/Component.h"

namespace game {

class LockedLevelHint : public engine::Component {
public:
    void OnPointerDown() override;
    // What a tap says for the level button this overlay sits on.
    std::string Hint() const;
};

}  // namespace game
