#include "game/checks/TextLegibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "game/checks/ContentChecks.h"

namespace game {
namespace {

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

float Luminance(glm::vec3 c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

std::string Fixed(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Sprites' mean colours for one scene's check; the images stay alive while it runs.
using Means = std::map<const engine::Image*, glm::vec4>;

// What a panel's image shows where a label sits: its colour times its sprite's mean.
glm::vec4 PanelColour(const engine::UiImage& image, Means& means) {
    glm::vec4 colour = image.color;
    if (image.sprite && image.sprite->image()) {
        const engine::Image* pixels = image.sprite->image().get();
        auto it = means.find(pixels);
        if (it == means.end()) it = means.emplace(pixels, MeanOpaqueColour(*pixels)).first;
        colour *= it->second;
    }
    return colour;
}

// The colour behind a label: its panels from the nearest down to the first opaque one.
std::optional<glm::vec3> Background(const engine::GameObject& label, const engine::GameObject*& panel, Means& means) {
    glm::vec3 over(0.0f);
    float seen = 0.0f;  // how much of the final colour the panels above have given
    for (const engine::Transform* t = label.transform().parent(); t; t = t->parent()) {
        const engine::UiImage* image = t->gameObject().GetComponent<engine::UiImage>();
        if (!image) continue;
        const glm::vec4 c = PanelColour(*image, means);
        if (!panel) panel = &t->gameObject();
        over += (1.0f - seen) * c.a * glm::vec3(c);
        seen += (1.0f - seen) * c.a;
        if (seen >= 0.98f) return over / seen;
    }
    return std::nullopt;
}

void CheckLabels(const engine::Scene& scene, ContentProblems& problems) {
    Means means;
    for (const engine::Text* text : AllComponents<engine::Text>(scene)) {
        const engine::GameObject& object = text->gameObject();
        // An empty label draws nothing, nor does one switched off itself (an icon
        // button's spare one); a label inside a hidden panel is held to the rules.
        if (text->text.find_first_not_of(" \t\n") == std::string::npos || !object.activeSelf()) continue;
        const float pixels = SmallestPixelSize(*text);
        if (pixels + 1e-3f < kSmallestTextPixels) {
            problems.Add(object, "Text.fontSize",
                         "text is " + Fixed(pixels) + " px at the smallest window (" +
                             std::to_string(engine::Screen::kMinimumWidth) + "x" +
                             std::to_string(engine::Screen::kMinimumHeight) + "); at least 12");
        }
        const engine::GameObject* panel = nullptr;
        // An outlined label is read against its own rim.
        const bool outlined = text->outlineWidth > 0.0f && text->outlineColor.a >= 0.98f;
        const std::optional<glm::vec3> behind = outlined ? std::optional<glm::vec3>(glm::vec3(text->outlineColor))
                                                         : Background(object, panel, means);
        if (!behind) continue;
        const glm::vec3 ink = glm::mix(*behind, glm::vec3(text->color), std::clamp(text->color.a, 0.0f, 1.0f));
        const float contrast = ContrastRatio(ink, *behind);
        if (contrast + 1e-3f < kLeastTextContrast) {
            const std::string against = panel ? "its panel \"" + panel->Path() + "\"" : "its outline";
            problems.Add(object, "Text.color",
                         "text contrast " + Fixed(contrast) + ":1 against " + against + "; at least 4.5:1");
        }
    }
}

const bool registered = RegisterContentCheck(CheckLabels);

}  // namespace

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(glm::clamp(a, 0.0f, 1.0f));
    const float lb = Luminance(glm::clamp(b, 0.0f, 1.0f));
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 MeanOpaqueColour(const engine::Image& image) {
    glm::dvec3 sum(0.0);
    long count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const engine::Rgba p = image.GetPixel(x, y);
            if (p.a < 128) continue;
            sum += glm::dvec3(p.r, p.g, p.b) / 255.0;
            ++count;
        }
    }
    if (count == 0) return glm::vec4(1.0f);
    return glm::vec4(glm::vec3(sum / static_cast<double>(count)), 1.0f);
}

float SmallestPixelSize(const engine::Text& text) {
    glm::vec2 reference{1280.0f, 720.0f};
    for (const engine::Transform* t = &text.transform(); t; t = t->parent()) {
        if (const engine::Canvas* canvas = t->gameObject().GetComponent<engine::Canvas>()) {
            reference = canvas->referenceResolution;  // the outermost canvas scales the tree
        }
    }
    if (reference.x <= 0.0f || reference.y <= 0.0f) return static_cast<float>(text.fontSize);
    const float scale = std::min(static_cast<float>(engine::Screen::kMinimumWidth) / reference.x,
                                 static_cast<float>(engine::Screen::kMinimumHeight) / reference.y);
    return static_cast<float>(text.fontSize) * scale;
}

}  // namespace game
