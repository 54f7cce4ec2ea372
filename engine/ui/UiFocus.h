#pragma once
// UiFocus: the keyboard's way through the UI. Tab and Shift+Tab walk the
// buttons that take the pointer now (active, interactable, not covered at their
// centre: a panel on top leaves only its own buttons) in reading order; the
// arrow keys move to the nearest such button that way; Return clicks the
// focused one, as a tap would. The focus shows as a ring once a key has moved
// it, and hides again when the pointer goes down. When the focused button goes
// (a panel opened over it, or its panel closed), the ring goes to the new panel's
// first button, or back to the button that opened the panel that closed; a click that opens
// buttons beside the focused one (a list, an offer) takes the ring to the first of them. Escape stays with the game's
// panels. It reads the keyboard below any capture, so a modal overlay that took
// the keys can still be driven from them.
//
// Gameplay that steers with the arrow keys (walking, sliding a view) claims
// them while it is enabled: arrows then move the focus only while time stands
// still (a pause panel is up) and Tab alone brings the ring.
//
// Things of the 3D world that the pointer presses through their colliders (the
// challenge level buttons) join as world targets: they say where they are on
// the screen and what Return does, and take part like buttons.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Button;
class UiDrawList;

class UiFocus {
public:
    // A Button, or the owner of a world target.
    struct Candidate {
        Component* item;
        UiRect rect;
    };
    // Where the target is on the screen now (pixels from the bottom left), or nullopt when it is not shown.
    using TargetRect = std::function<std::optional<UiRect>()>;
    enum class Move { None, Next, Previous, Left, Right, Up, Down };

    static constexpr float kRingPixels = 4.0f;

    // The frame's keys: moves the focus, clicks on Return. Runs in the UI's pointer stage.
    void Update();
    // The ring around the focused button, above every canvas.
    void AddRing(UiDrawList& list) const;

    // The focused button (or world target's owner) when the ring shows, else null.
    Component* focused() const;
    bool visible() const { return visible_; }
    void Hide() { visible_ = false; }
    // Moves the focus as a key would (shows the ring); false when nothing takes focus.
    bool Apply(Move move);

    // Buttons that can take the focus now, in reading order (top row first, left to right).
    static std::vector<Candidate> Candidates();

    static void ClaimArrows() { ++arrowClaims_; }
    static void ReleaseArrows() {
        if (arrowClaims_ > 0) --arrowClaims_;
    }
    static bool arrowsClaimed() { return arrowClaims_ > 0; }

    // Adds (or replaces) `owner`'s world target; it leaves with RemoveWorldTarget or when `owner` is destroyed.
    static void AddWorldTarget(Component& owner, TargetRect rect, std::function<void()> submit);
    static void RemoveWorldTarget(const Component& owner);

private:
    static constexpr std::size_t kRemembered = 8;
    struct WorldTarget {
        Ref<Component> owner;
        TargetRect rect;
        std::function<void()> submit;
    };
    static std::vector<WorldTarget>& WorldTargets();
    // A focus that is no longer shown moves to what is.
    void Rehome();
    // What Return does to `item`: a button's click, a world target's submit.
    static void Submit(Component& item);

    Ref<Component> focused_;
    std::vector<Ref<Component>> opened_;       // what Return pressed, oldest first
    std::vector<Ref<Component>> shownBefore_;  // the candidates of the last frame the ring showed
    bool visible_ = false;
    bool submitted_ = false;  // Return pressed since the last Rehome
    static inline int arrowClaims_ = 0;
};

}  // namespace engine
