#pragma once
// AudioListener: marks the object that hears the scene (the main camera, by
// custom). Sound is not positional, so the component itself does nothing; its
// static master volume and pause act on the current AudioSystem and do
// nothing without one.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Master volume in [0, 1]; 1 when there is no audio system.
    static float volume();
    static void SetVolume(float volume);
    // Holds every voice where it is while true.
    static bool pause();
    static void SetPause(bool pause);
};

}  // namespace engine
