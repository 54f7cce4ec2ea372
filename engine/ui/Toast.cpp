#include "engine/ui/Toast.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/TextRaster.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

constexpr float kFadeSeconds = 0.4f;
constexpr float kWidth = 520.0f;  // reference pixels
constexpr float kHeight = 58.0f;  // for one line
constexpr float kPadding = 12.0f;
// A deep teal card with white text: it stands out on light screens and dark ones,
// and no button has its colour, so a note is never taken for the reward button.
const glm::vec4 kPanelColor{0.118f, 0.408f, 0.439f, 1.0f};
const glm::vec3 kInk{1.0f, 1.0f, 1.0f};

// The one note; it lives on (hidden between notes) until its world goes.
Ref<Toast>& Current() {
    static Ref<Toast> toast;
    return toast;
}

}  // namespace

Toast* Toast::Make() {
    GameObject* root = GameObject::Create("Toast");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<AudioSource>()->playOnAwake = false;

    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&root->transform(), false);
    auto* panelRect = panel->AddComponent<RectTransform>();
    // In the middle of the top bar, between the title or back button and the balance:
    // tiles, lists and the buttons a note speaks of stay in sight.
    panelRect->anchorMin = panelRect->anchorMax = {0.5f, 1.0f};
    panelRect->pivot = {0.5f, 1.0f};
    panelRect->anchoredPosition = {0.0f, -18.0f};
    panelRect->sizeDelta = {kWidth, kHeight};
    auto* image = panel->AddComponent<UiImage>();
    image->color = kPanelColor;
    image->raycastTarget = false;  // a note never takes a tap meant for what lies under it

    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&panel->transform(), false);
    auto* labelRect = label->AddComponent<RectTransform>();
    labelRect->anchorMin = {0.0f, 0.0f};
    labelRect->anchorMax = {1.0f, 1.0f};
    labelRect->sizeDelta = {-2 * kPadding, 0.0f};
    auto* text = label->AddComponent<Text>();
    text->fontSize = 26;
    text->bold = true;
    text->alignment = TextAlignment::MiddleCenter;
    text->raycastTarget = false;

    auto* toast = root->AddComponent<Toast>();
    toast->label_ = text;
    toast->panel_ = image;
    DontDestroyOnLoad(root);
    Current() = toast;
    return toast;
}

void Toast::Show(const std::string& text, const std::string& clip, bool muted) {
    Toast* toast = Current().TryGet();
    if (!toast) toast = Make();
    toast->gameObject().SetActive(true);
    toast->Restart(text);
    if (!clip.empty() && !muted) toast->GetComponent<AudioSource>()->PlayOneShotPath(clip);
}

Toast* Toast::Visible() {
    Toast* toast = Current().TryGet();
    return toast && toast->gameObject().activeSelf() ? toast : nullptr;
}

const std::string& Toast::text() const { return label_->text; }

void Toast::Restart(const std::string& text) {
    label_->SetText(text);
    // A long note wraps: the card grows to hold its lines.
    TextStyle style;
    style.text = text;
    style.pixelSize = label_->fontSize;
    style.bold = label_->bold;
    style.wrapWidth = static_cast<int>(kWidth - 2 * kPadding);
    const std::shared_ptr<const Image> lines = RasterizeText(style);
    auto* rect = panel_->GetComponent<RectTransform>();
    rect->sizeDelta.y = std::max(kHeight, lines ? static_cast<float>(lines->height) + kPadding : kHeight);
    remaining_ = kSeconds;
    Update();
}

void Toast::Update() {
    // Real time: a note shown while the game is paused must still go away.
    remaining_ -= Time::unscaledDeltaTime;
    if (remaining_ <= 0.0f) {
        gameObject().SetActive(false);
        return;
    }
    const float alpha = std::min(1.0f, remaining_ / kFadeSeconds);
    panel_->color = {kPanelColor.r, kPanelColor.g, kPanelColor.b, kPanelColor.a * alpha};
    label_->color = {kInk, alpha};
}

ROOMY_REFLECT(Toast, "Toast", t) {}

}  // namespace engine
