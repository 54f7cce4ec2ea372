#pragma once
// PickableRaycast: the aim of a trash level. Every physics step it casts a
// 3-unit ray straight ahead from the main camera; on a pickable it shows the
// hand icon and binds the action button to that kind's pick-up, which sends
// the kind's message to the object under the aim at the latest step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Collider;
class Transform;
class UiImage;
}  // namespace engine

namespace game {

class PickableRaycast : public engine::Component {
public:
    static constexpr float kReach = 3.0f;

    engine::Ref<engine::UiImage> handIcon;
    engine::Ref<engine::Button> actionButton;
    engine::SpriteRef crosshair;
    engine::SpriteRef hand;

    void Start() override;
    void FixedUpdate() override;

    void PickUpObject();
    void PickUpBag();
    void PickUpItem();

    // The collider under the aim at the latest physics step; empty after a miss.
    engine::Collider* hitCollider() const;

private:
    friend struct PickableRaycastFields;
    using PickUp = void (PickableRaycast::*)();
    void Bind(PickUp pickUp);
    void Send(const char* message);
    void ShowIcon(const engine::SpriteRef& sprite) const;

    engine::Ref<engine::Transform> mainCamTransform;
    engine::Ref<engine::Collider> hit;
};

}  // namespace game
