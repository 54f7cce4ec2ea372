#pragma once
// TutorialClickToUnhide: the marker of the tutorial room. A tap is confirmed as
// on a decor marker (a physics step of the release frame casts a ray from the
// main camera through the pointer and hits any collider), but the first
// confirmed release raises OnUIClick and later ones raise nothing.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

class TutorialClickToUnhide : public engine::Component {
public:
    static constexpr float kRayLength = 100.0f;

    engine::SceneEvent OnUIClick;
    int index = 0;  // carried in the scene only

    void OnPointerDown() override;
    void OnPointerOver() override;
    void FixedUpdate() override;
    void OnPointerUp() override;
    void Update() override;

private:
    friend struct TutorialClickToUnhideFields;
    bool isCursorOnObject = false;
    bool castRay = false;
    bool isSet = false;
};

}  // namespace game
