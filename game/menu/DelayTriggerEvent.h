#pragma once
// DelayTriggerEvent: raises `Events` a given number of seconds after each call.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

class DelayTriggerEvent : public engine::Component {
public:
    engine::SceneEvent Events;
    void TriggerEvent(float time);

private:
    engine::Routine RaiseAfter(float seconds);
};

}  // namespace game
