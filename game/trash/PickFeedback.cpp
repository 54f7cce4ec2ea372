#include "game/trash/PickFeedback.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLookup.h"

namespace game {
namespace {

// Where `target`'s centre is, as an anchored position of an element centred in `parent`.
glm::vec2 CentreOf(const engine::RectTransform& target, const engine::GameObject& parent) {
    const float scale = std::max(1e-4f, engine::UiScaleOf(parent));
    return (target.GetWorldRect().center() - engine::UiLayoutRect(parent).center()) / scale;
}

}  // namespace

void PickFeedback::ShowPick(const std::string& label, bool intoBag) {
    popup->SetText(label);
    StopAllRoutines();
    StartRoutine(Fly(intoBag ? bagTarget : counterTarget));
}

void PickFeedback::ShowBagFill(float fraction, bool shown) {
    if (engine::GameObject* meter = bagMeter.TryGet()) {
        if (meter->activeSelf() != shown) meter->SetActive(shown);
    }
    if (engine::RectTransform* fill = bagMeterFill.TryGet()) fill->anchorMax.x = std::clamp(fraction, 0.0f, 1.0f);
}

void PickFeedback::OnDisable() {
    if (engine::Text* label = popup.TryGet()) label->gameObject().SetActive(false);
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
    glm::vec4 colour = popup->color;
    colour.a = 1.0f;  // a flight cut short by the next pick left it faded
    for (flying = 0.0f; flying < kFlightSeconds; flying += engine::Time::deltaTime) {
        const float u = flying / kFlightSeconds;
        rect.anchoredPosition = glm::mix(start, end, u * u);  // slow off the aim, fast into its place
        colour.a = 1.0f - u * u * u;
        popup->color = colour;
        co_await engine::NextFrame{};
    }
    colour.a = 1.0f;
    popup->color = colour;
    label.SetActive(false);
}

struct PickFeedbackFields {
    static void Register(engine::TypeBuilder<PickFeedback>& t) {
        t.Field("popup", &PickFeedback::popup);
        t.Field("bagTarget", &PickFeedback::bagTarget);
        t.Field("counterTarget", &PickFeedback::counterTarget);
        t.Field("bagMeter", &PickFeedback::bagMeter);
        t.Field("bagMeterFill", &PickFeedback::bagMeterFill);
        t.State("flying", &PickFeedback::flying);
    }
};

ROOMY_REFLECT(PickFeedback, "PickFeedback", t) { PickFeedbackFields::Register(t); }

}  // namespace game
