// A scripted node of the peer scene: turns about its up axis by the frame's
// duration in radians, as the peer's `rotate_y(delta)` does, through the Euler
// path that game code uses.
#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

class PeerTurner final : public engine::Component {
public:
    void Update() override {
        ++counter;
        transform().Rotate(glm::vec3(0.0f, glm::degrees(engine::Time::deltaTime), 0.0f));
    }
    int counter = 0;
};

}  // namespace

ROOMY_REFLECT(PeerTurner, "PeerTurner", t) { t.State("counter", &PeerTurner::counter); }
