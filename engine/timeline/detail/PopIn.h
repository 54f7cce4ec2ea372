#pragma once
// PopIn: an object that appears in play (a placed piece of furniture) pops into
// place: its scale springs from 70% past full size and settles, over kSeconds
// of game time. Shown as its scene loads, it simply stands there.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class PopIn : public Component {
public:
    static constexpr float kSeconds = 0.35f;

    PopIn();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The share of its own scale the object has `t` seconds into its pop: 0.7 at
    // the start, above 1 on the way, exactly 1 from kSeconds on.
    static float ScaleAt(float t);

private:
    glm::vec3 scale_{1.0f};
    std::int64_t madeInFrame_ = 0;
    float elapsed_ = 0.0f;
    bool popping_ = false;
};

}  // namespace engine
