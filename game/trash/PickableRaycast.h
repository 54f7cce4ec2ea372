#pragma once
// PickableRaycast: the aim of a trash level. Every physics step it casts a
// 3-unit ray straight ahead from the main camera; on a pickable it shows the
// hand icon and binds the action button to that kind's pick-up, which sends
// the kind's message to the object under the aim at the latest step. What can
// be picked is lit while aimed at, the hand sits beside the view centre so it
// never hides a small item, and a pickable seen beyond reach shows a hint.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Collider;
class GameObject;
class MeshRenderer;
class Transform;
class UiImage;
}  // namespace engine

namespace game {

class PickableRaycast : public engine::Component {
public:
    static constexpr float kReach = 3.0f;
    static constexpr float kHintReach = 12.0f;  // how far a pickable out of reach is still told
    static constexpr float kLight = 0.35f;      // how far an aimed item's colours go towards kLightColor
    static constexpr glm::vec4 kLightColor{1.0f, 0.96f, 0.78f, 1.0f};

    engine::Ref<engine::UiImage> handIcon;
    engine::Ref<engine::Button> actionButton;
    engine::SpriteRef crosshair;
    engine::SpriteRef hand;
    engine::Ref<engine::GameObject> tooFarHint;  // optional: shown while a pickable is aimed at beyond reach
    glm::vec3 handOffset{0.0f};                  // where the hand sits from the icon's place (x, y)

    void Start() override;
    void FixedUpdate() override;

    void PickUpObject();
    void PickUpBag();
    void PickUpItem();

    // The collider under the aim at the latest physics step; empty after a miss.
    engine::Collider* hitCollider() const;
    // The pickable lit as the one a press would pick, if any.
    engine::GameObject* litObject() const;

    void OnDisable() override;

private:
    friend struct PickableRaycastFields;
    using PickUp = void (PickableRaycast::*)();
    void Bind(PickUp pickUp);
    void Send(const char* message);
    void ShowIcon(const engine::SpriteRef& sprite) const;
    void Light(engine::GameObject* target);
    void ShowTooFar(bool show) const;
    bool PickableBeyondReach() const;

    struct LitRenderer {
        engine::Ref<engine::MeshRenderer> renderer;
        glm::vec4 color;
    };

    engine::Ref<engine::Transform> mainCamTransform;
    engine::Ref<engine::Collider> hit;
    engine::Ref<engine::GameObject> lit;
    std::vector<LitRenderer> litRenderers;
};

}  // namespace game
