#pragma once
// PickFeedback: what a pick looks like on the HUD. A ring puffs out at the aim
// where the piece was, a "+1" label springs up there and flies into the bag
// meter (trash) or the counter (bags and loose items), fading as it goes; the
// bag meter fills with each piece of trash towards the next bag. The trash
// controller tells it of each pick (and plays the pick's sound).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class PickFeedback : public engine::Component {
public:
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kPopStartSize = 30.0f;  // reference pixels across
    static constexpr float kPopEndSize = 120.0f;

    engine::Ref<engine::Text> popup;  // anchored at its parent's centre; hidden between picks
    engine::Ref<engine::RectTransform> bagTarget;
    engine::Ref<engine::RectTransform> counterTarget;
    engine::Ref<engine::GameObject> bagMeter;           // shown while bags are still to fill
    engine::Ref<engine::RectTransform> bagMeterFill;    // stretches from the left by the fill
    engine::Ref<engine::UiImage> popRing;                // centred on the aim; hidden between picks

    // A pick: `label` flies to the bag meter or to the counter.
    void ShowPick(const std::string& label, bool intoBag);
    // The meter at `fraction` (0 to 1) full, or hidden.
    void ShowBagFill(float fraction, bool shown);

    void OnDisable() override;

private:
    friend struct PickFeedbackFields;
    engine::Routine Fly(engine::Ref<engine::RectTransform> target);
    engine::Routine Pop();
    float flying = 0.0f;  // seconds into the current flight (read-only state)
    float popping = 0.0f;  // seconds into the ring's puff (read-only state)
    int labelSize_ = 0;    // the label's own font size, which its spring scales
};

}  // namespace game
