#pragma once
// StarRow: a rating as a row of stars, as completion cards show it. Show(n) lights
// the first n stars and pops them in one after another (each springs from nothing
// past its size and settles); the rest stay dim at their size. A star's own size
// is read once, so a row shown again, or cut short by a new Show, starts the same.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class UiImage;

class StarRow : public Component {
public:
    static constexpr float kPopSeconds = 0.3f;  // one star's spring
    static constexpr float kStagger = 0.2f;     // from one star's pop to the next's

    std::vector<Ref<UiImage>> stars;  // in order, left to right
    glm::vec4 earnedColor{1.0f};
    glm::vec4 emptyColor{0.3f, 0.3f, 0.36f, 0.35f};

    void Show(int earned);
    int earned() const { return earned_; }

    void OnDisable() override;

    // A star's share of its size `t` seconds into its pop: 0 at the start, 1.3 at
    // a third of the way, exactly 1 from kPopSeconds on.
    static float ScaleAt(float t);

private:
    friend struct StarRowFields;
    Routine Pop();
    void ReadSizes();
    void SetSizes(float elapsed);

    std::vector<glm::vec2> sizes_;
    int earned_ = -1;        // none shown yet
    float popping_ = -1.0f;  // seconds into the pops; below 0 when none run
};

}  // namespace engine
