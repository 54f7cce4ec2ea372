#pragma once
// ChallengeStage: sets the challenge scene up for the level being played, on
// its first frame: the bottle's kind (size, weight, turn), the table's place,
// height and width, the target mat, the moving platform, the turns a flip must
// make, the start aim and, on early levels, the hint band on the power bar;
// the bottle wears the look the player chose.
// Owns nothing after that; the bottle flip and the platform play the level.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/challenge/FlipSetup.h"

namespace engine {
class BoxCollider;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class BottleFlip;
class ChallengeGameManager;
class MovingPlatform;

class ChallengeStage : public engine::Component {
public:
    std::vector<FlipSetup> levels;        // by level index, as the manager's levelSettings
    std::vector<BottleKind> bottleKinds;  // by the level's levelBottle
    engine::Ref<ChallengeGameManager> manager;
    engine::Ref<BottleFlip> bottle;
    engine::Ref<engine::Transform> bottlePicture;  // scaled with the bottle's height
    engine::Ref<engine::BoxCollider> stand;
    engine::Ref<engine::BoxCollider> table;        // its object carries the top, the legs and the mat
    engine::Ref<engine::Transform> tableTop;       // the top's mesh, scaled to the width
    std::vector<engine::Ref<engine::Transform>> legs;  // left ones first, then right ones
    engine::Ref<engine::BoxCollider> target;       // the mat: hidden when the level has none
    engine::Ref<MovingPlatform> platform;
    engine::Ref<engine::RectTransform> hintBand;   // on the power bar, in power units
    float floorY = -2.3f;                          // where the legs stand
    std::vector<glm::vec4> lookColors;             // the bottle looks' tints, as the shop sells them

    void Start() override;
    // Sets the scene up for level `index` (what Start does for the current level).
    void Apply(int index);

private:
    void PlaceBottle(const BottleKind& kind, const FlipSetup& level);
    void PlaceTable(const FlipSetup& level, float startX, float standTop);
    void ShowHint(const FlipSetup& level);
};

}  // namespace game
