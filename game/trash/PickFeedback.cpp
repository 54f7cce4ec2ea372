#include "game/trash/PickFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/SceneLookup.h"

namespace game {
namespace {

// Where `target`'s centre is, as an anchored position of an element centred in `parent`.
glm::vec2 CentreOf(const engine::RectTransform& target, const engine::GameObject& parent) {
    const float scale = std::max(1e-4f, engine::UiScaleOf(parent));
    return (target.GetWorldRect().center() - engine::UiLayoutRect(parent).center()) / scale;
}

// The label's size `t` seconds into its flight, as a share of its own: out of the
// aim at 60%, past full size to 130% at 0.1 s, settled at 100% by 0.25 s.
float LabelSpring(float t) {
    constexpr float kRise = 0.1f;
    constexpr float kSettle = 0.15f;
    if (t < kRise) {
        const float x = t / kRise;
        return 0.6f + 0.7f * (1.0f - (1.0f - x) * (1.0f - x));
    }
    const float x = std::min(1.0f, (t - kRise) / kSettle);
    return 1.3f - 0.3f * x * x * (3.0f - 2.0f * x);
}

}  // namespace

void PickFeedback::ShowPick(const std::string& label, bool intoBag) {
    popup->SetText(label);
    StopAllRoutines();
    StartRoutine(Fly(intoBag ? bagTarget : counterTarget));
    if (popRing.TryGet()) StartRoutine(Pop());
}

void PickFeedback::ShowBagFill(float fraction, bool shown) {
    if (engine::GameObject* meter = bagMeter.TryGet()) {
        if (meter->activeSelf() != shown) meter->SetActive(shown);
    }
    if (engine::RectTransform* fill = bagMeterFill.TryGet()) fill->anchorMax.x = std::clamp(fraction, 0.0f, 1.0f);
}

void PickFeedback::OnDisable() {
    if (engine::Text* label = popup.TryGet()) {
        if (labelSize_ > 0) label->fontSize = labelSize_;
        label->gameObject().SetActive(false);
    }
    if (engine::UiImage* ring = popRing.TryGet()) ring->gameObject().SetActive(false);
}

engine::Routine PickFeedback::Fly(engine::Ref<engine::RectTransform> target) {
    engine::GameObject& label = popup->gameObject();
    auto& rect = RequireComponent<engine::RectTransform>(label);
    const engine::Transform* parent = label.transform().parent();
    const glm::vec2 start(0.0f, 40.0f);  // just above the aim
    // A target outside the layout (none given) leaves the label rising where it is.
    const glm::vec2 end = target.TryGet() && parent ? CentreOf(*target, parent->gameObject())
                                                    : start + glm::vec2(0, 80);
    label.SetActive(true);
    if (labelSize_ == 0) labelSize_ = popup->fontSize;  // before any spring of ours has touched it
    glm::vec4 colour = popup->color;
    colour.a = 1.0f;  // a flight cut short by the next pick left it faded
    for (flying = 0.0f; flying < kFlightSeconds; flying += engine::Time::deltaTime) {
        const float u = flying / kFlightSeconds;
        rect.anchoredPosition = glm::mix(start, end, u * u);  // slow off the aim, fast into its place
        colour.a = 1.0f - u * u * u;
        popup->color = colour;
        // Springs up past its size, settles, then shrinks a little into its place.
        const float spring = LabelSpring(flying) * (1.0f - 0.3f * u * u);
        popup->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(labelSize_) * spring)));
        co_await engine::NextFrame{};
    }
    colour.a = 1.0f;
    popup->color = colour;
    popup->fontSize = labelSize_;
    label.SetActive(false);
}

engine::Routine PickFeedback::Pop() {
    engine::UiImage& ring = *popRing;
    auto& rect = RequireComponent<engine::RectTransform>(ring.gameObject());
    ring.gameObject().SetActive(true);
    glm::vec4 colour = ring.color;
    for (popping = 0.0f; popping < kPopSeconds; popping += engine::Time::deltaTime) {
        const float u = popping / kPopSeconds;
        const float out = 1.0f - (1.0f - u) * (1.0f - u);  // fast out of the aim, easing as it fades
        rect.sizeDelta = glm::vec2(kPopStartSize + (kPopEndSize - kPopStartSize) * out);
        colour.a = 1.0f - u;
        ring.color = colour;
        co_await engine::NextFrame{};
    }
    colour.a = 1.0f;
    ring.color = colour;
    ring.gameObject().SetActive(false);
}

struct PickFeedbackFields {
    static void Register(engine::TypeBuilder<PickFeedback>& t) {
        t.Field("popup", &PickFeedback::popup);
        t.Field("bagTarget", &PickFeedback::bagTarget);
        t.Field("counterTarget", &PickFeedback::counterTarget);
        t.Field("bagMeter", &PickFeedback::bagMeter);
        t.Field("bagMeterFill", &PickFeedback::bagMeterFill);
        t.Field("popRing", &PickFeedback::popRing);
        t.State("flying", &PickFeedback::flying);
        t.State("popping", &PickFeedback::popping);
    }
};

ROOMY_REFLECT(PickFeedback, "PickFeedback", t) { PickFeedbackFields::Register(t); }

}  // namespace game
