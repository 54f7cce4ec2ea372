#pragma once
// Whether the platform reports the network as reachable right now.
#include "engine/platform/Application.h"

namespace game {

inline bool NetworkReachable() {
    return engine::Application::internetReachability() != engine::Reachability::NotReachable;
}

}  // namespace game
