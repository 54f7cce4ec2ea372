/*
 * Colours a row of stars and animates the size of the lit ones. Show stores the count, sets the
 * colours and starts Pop, which passes its elapsed time to SetSizes each frame; SetSizes scales
 * the sizes that ReadSizes stored. popping_ tells OnDisable whether a pop was cut short and must
 * be finished at once.
 */
#include "engine/ui/StarRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

float StarRow::ScaleAt(float t) {
    constexpr float kRise = kPopSeconds / 3.0f;
    if (t <= 0.0f) return 0.0f;
    if (t >= kPopSeconds) return 1.0f;  // exactly: a settled star stands at its own size
    // Eases out to 1.3, then follows a smoothstep down to 1: 0.05 s gives 0.975, 0.1 s gives 1.3
    // and 0.2 s gives 1.15.
    if (t < kRise) {
        const float x = t / kRise;
        return 1.3f * (1.0f - (1.0f - x) * (1.0f - x));
    }
    const float x = std::min(1.0f, (t - kRise) / (kPopSeconds - kRise));
    return 1.3f - 0.3f * x * x * (3.0f - 2.0f * x);
}

void StarRow::ReadSizes() {
    // A pop overwrites sizeDelta, so reading it again midway would store a shrunken size as the
    // star's own. Only a changed star count leads to a new read.
    if (sizes_.size() == stars.size()) return;
    sizes_.clear();
    for (const Ref<UiImage>& star : stars) {
        const RectTransform* rect = star.TryGet() ? star->gameObject().GetComponent<RectTransform>() : nullptr;
        sizes_.push_back(rect ? rect->sizeDelta : glm::vec2(0.0f));
    }
}

void StarRow::Show(int earned) {
    ReadSizes();
    earned_ = std::clamp(earned, 0, static_cast<int>(stars.size()));
    for (std::size_t i = 0; i < stars.size(); ++i) {
        stars[i]->color = static_cast<int>(i) < earned_ ? earnedColor : emptyColor;
    }
    StopAllRoutines();
    if (gameObject().activeInHierarchy()) {
        StartRoutine(Pop());
    } else {
        SetSizes(kPopSeconds + kStagger * static_cast<float>(stars.size()));  // nothing to watch it
    }
}

void StarRow::SetSizes(float elapsed) {
    for (std::size_t i = 0; i < stars.size() && i < sizes_.size(); ++i) {
        auto* rect = stars[i].TryGet() ? stars[i]->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        const bool lit = static_cast<int>(i) < earned_;
        const float scale = lit ? ScaleAt(elapsed - kStagger * static_cast<float>(i)) : 1.0f;
        // Scales the stored size, not the current one, so repeated calls do not compound.
        rect->sizeDelta = sizes_[i] * scale;
    }
}

Routine StarRow::Pop() {
    // Three earned stars end at 0.2 * 2 + 0.3 = 0.7 s.
    const float end = kStagger * static_cast<float>(std::max(0, earned_ - 1)) + kPopSeconds;
    for (popping_ = 0.0f; popping_ < end; popping_ += Time::deltaTime) {
        SetSizes(popping_);
        co_await NextFrame{};
    }
    SetSizes(end);
    popping_ = -1.0f;
}

void StarRow::OnDisable() {
    if (popping_ >= 0.0f) SetSizes(kPopSeconds + kStagger * static_cast<float>(stars.size()));
    popping_ = -1.0f;
}

struct StarRowFields {
    static void Register(TypeBuilder<StarRow>& t) {
        t.Field("stars", &StarRow::stars);
        t.Field("earnedColor", &StarRow::earnedColor);
        t.Field("emptyColor", &StarRow::emptyColor);
        t.State("earned", &StarRow::earned_);
        t.State("popping", &StarRow::popping_);
        t.Method("Show", &StarRow::Show);
    }
};

ROOMY_REFLECT(StarRow, "StarRow", t) { StarRowFields::Register(t); }

}  // namespace engine
