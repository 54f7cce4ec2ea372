#pragma once
// ClickToUnhide: the marker at a decor object's empty spot. A tap counts when a
// physics step of the release frame, run after the pointer went down or stayed
// over the marker in an earlier frame, casts a ray from the main camera through
// the pointer and hits a collider (any collider). The release then opens the
// decor object `index` on the controller tagged "GameStateManager", or, where
// the scene binds `OnClick` (scenes run by LevelManager), raises that instead.
//
// The same component on a placed piece (its object on kFurnitureLayer) opens the
// piece's list again. A piece's box is larger than what it shows, so a marker seen
// behind it takes the tap instead.
//
// Markers and placed pieces join the keyboard's focus ring while enabled: Return
// on one selects it as a tap does.
//
// It relies on the frame order: physics steps, then pointer callbacks, then
// Update, which clears the confirmation again.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

class ClickToUnhide : public engine::Component {
public:
    static constexpr float kRayLength = 100.0f;
    static constexpr int kFurnitureLayer = 8;

    int index = 0;  // the object index of this marker's decor object
    engine::SceneEvent OnClick;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown() override;
    void OnPointerOver() override;
    void FixedUpdate() override;
    void OnPointerUp() override;
    void Update() override;

private:
    friend struct ClickToUnhideFields;
    void Select();
    ClickToUnhide* MarkerBehind() const;

    bool isCursorOnObject = false;
    bool castRay = false;
};

}  // namespace game
