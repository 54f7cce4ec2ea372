/*
 * Intersects one panel's rectangle with the box of each given label and reports every overlap with
 * its size, passing over null labels and those without a rectangle.
 */
#include "game/checks/HudOverlap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

const engine::RectTransform* LabelBox(const engine::Text& label) {
    if (const engine::Transform* parent = label.transform().parent()) {
        if (const auto* box = parent->gameObject().GetComponent<engine::RectTransform>()) return box;
    }
    return label.gameObject().GetComponent<engine::RectTransform>();
}

}  // namespace

void CheckClearOfLabels(const engine::GameObject& over, const std::string& field,
                        const std::vector<const engine::Text*>& labels, ContentProblems& problems) {
    const auto* rect = over.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::UiRect a = rect->GetWorldRect();
    for (const engine::Text* label : labels) {
        const engine::RectTransform* box = label ? LabelBox(*label) : nullptr;
        if (!box) continue;
        const engine::UiRect b = box->GetWorldRect();
        // Spans of 0 to 100 and 90 to 150 share 10. A gap gives a negative number and touching
        // edges give 0, so both directions must be positive to count.
        const float across = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
        const float down = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
        if (across > 0.0f && down > 0.0f) {
            // Gives the narrower side of the shared area, rounded up so that 0.3 px reads as 1.
            problems.Add(over, field,
                         "covers \"" + box->gameObject().Path() + "\" by " +
                             std::to_string(static_cast<int>(std::ceil(std::min(across, down)))) + " px");
        }
    }
}

}  // namespace game
