/*
 * Turns a level index into a playable scene: Start asks Util for the index, and Apply picks the
 * FlipSetup at that index and the BottleKind the manager names for it. The bottle is set on its
 * stand first, because the stand's top and the bottle's start x are the origin the table is
 * measured from. Colliders are joined to the physics again once they have moved, and the platform
 * takes its middle last. The flip's speed and spin ranges are multiplied in place, so the scaling
 * counts on finding the scene's own values there.
 */
#include "game/challenge/ChallengeStage.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/challenge/BottleFlip.h"
#include "game/challenge/BottleLooks.h"
#include "game/challenge/ChallengeGameManager.h"
#include "game/challenge/MovingPlatform.h"
#include "game/core/SceneLookup.h"
#include "game/core/Util.h"

namespace game {
namespace {

constexpr float kTableThickness = 0.2f;
constexpr float kTableDepth = 1.6f;
constexpr float kHintHalfWidth = 0.025f;  // of the band, in power

// A static collider keeps the pose it joined the physics with: join it again where it is now.
void Rejoin(engine::Collider& collider) {
    // A collider that is switched off stays off; only one already in the physics is taken out and
    // put back.
    if (!collider.enabled()) return;
    collider.SetEnabled(false);
    collider.SetEnabled(true);
}

// World height of the middle of the box's top face. Going through the matrix counts the object's
// position and scale too: an unscaled box 1 high, centred on an object at y -1, gives -0.5.
float TopOf(const engine::BoxCollider& box) {
    const glm::mat4& m = box.transform().localToWorldMatrix();
    return (m * glm::vec4(box.center + glm::vec3(0.0f, 0.5f * box.size.y, 0.0f), 1.0f)).y;
}

}  // namespace

void ChallengeStage::Start() { Apply(Util::GetCurrentlyActiveLevelIndex()); }

// The same index reads both levels and levelSettings, so the two lists must run in step; at()
// throws on an index outside either. Without a manager the first bottle kind is used.
void ChallengeStage::Apply(int index) {
    const FlipSetup& level = levels.at(static_cast<std::size_t>(index));
    int kindIndex = 0;
    if (const ChallengeGameManager* m = manager.TryGet()) {
        kindIndex = m->levelSettings.at(static_cast<std::size_t>(index)).levelBottle;
    }
    PlaceBottle(bottleKinds.at(static_cast<std::size_t>(kindIndex)), level);
    ShowHint(level);
}

void ChallengeStage::PlaceBottle(const BottleKind& kind, const FlipSetup& level) {
    BottleFlip& flip = *bottle;
    engine::GameObject& object = flip.gameObject();
    // Without a stand, heights are measured from world zero.
    const float standTop = stand ? TopOf(*stand) : 0.0f;
    const glm::vec3 start = object.transform().position();
    if (auto* box = object.GetComponent<engine::BoxCollider>()) {
        box->size = {kind.width, kind.height, kind.width};
    }
    engine::Rigidbody& body = RequireComponent<engine::Rigidbody>(object);
    body.mass = kind.mass;
    body.angularDrag = kind.angularDrag;
    if (engine::Transform* picture = bottlePicture.TryGet()) {
        // One factor for all three axes keeps the picture's proportions; the kind's width changes
        // only the collider.
        const float s = kind.height;
        picture->SetLocalScale({s, s, s});
        auto* sprite = picture->gameObject().GetComponent<engine::SpriteRenderer>();
        // With no tints listed there is nothing to index, and the sprite keeps the colour it has.
        if (sprite && !lookColors.empty()) {
            sprite->color =
                lookColors[static_cast<std::size_t>(BottleLooks::Chosen(static_cast<int>(lookColors.size())))];
        }
    }
    // The kind scales the flip's own ranges: the scene's values are a full bottle's.
    flip.minSpeed *= kind.speed;
    flip.maxSpeed *= kind.speed;
    // A level's own spin replaces both ends of the range before the kind's factor is applied, so
    // the bottle still matters: spin 6 with a kind of 0.5 turns at 3, whatever the power.
    if (level.spin > 0.0f) flip.minSpin = flip.maxSpin = level.spin;
    flip.minSpin *= kind.spin;
    flip.maxSpin *= kind.spin;
    flip.turns = level.turns;
    flip.Aim(level.aim);
    // An empty reference tells the flip that the level has no mat.
    flip.target = level.targetWidth > 0.0f ? target : engine::Ref<engine::BoxCollider>();
    // The position is the bottle's middle, so it goes half a height above the stand: a top at 0.5
    // and a height of 1.4 give y 1.2.
    object.transform().SetPosition({start.x, standTop + 0.5f * kind.height, start.z});
    PlaceTable(level, start.x, standTop);
    flip.TakeStartSpot();
}

void ChallengeStage::PlaceTable(const FlipSetup& level, float startX, float standTop) {
    engine::BoxCollider& box = *table;
    engine::Transform& t = box.transform();
    const float top = standTop + level.tableHeight;
    const float width = std::max(level.tableWidth, 0.2f);
    // The transform sits at the middle of the slab, half a thickness below the surface the level
    // asks for: a top at 1.0 puts it at 0.9. Zeroing the box's centre below keeps the collider on
    // that same middle.
    t.SetPosition({startX + level.tableDistance, top - 0.5f * kTableThickness, t.position().z});
    box.center = glm::vec3(0.0f);
    box.size = {width, kTableThickness, kTableDepth};
    if (engine::Transform* mesh = tableTop.TryGet()) mesh->SetLocalScale({width, kTableThickness, kTableDepth});
    // Legs from under the top down to the floor, inset from the ends.
    const float legHeight = std::max(top - kTableThickness - floorY, 0.05f);
    // A table 1 or more wide has its legs 0.25 in from each end; a narrower one uses a quarter of
    // its width, so left and right legs never cross.
    const float inset = std::min(0.25f, 0.25f * width);
    for (std::size_t i = 0; i < legs.size(); ++i) {
        engine::Transform& leg = *legs[i];
        const float side = i < legs.size() / 2 ? -1.0f : 1.0f;
        const glm::vec3 p = leg.localPosition();
        // The leg's middle is half the slab plus half a leg below the table's. With the top at 0
        // and the floor at -2.3 the leg is 2.1 long and its local y is -1.15, so it ends exactly
        // on the floor.
        leg.SetLocalPosition({side * (0.5f * width - inset), -0.5f * kTableThickness - 0.5f * legHeight, p.z});
        const glm::vec3 s = leg.localScale();
        leg.SetLocalScale({s.x, legHeight, s.z});
    }
    if (engine::BoxCollider* mat = target.TryGet()) {
        engine::Transform& m = mat->transform();
        const bool shown = level.targetWidth > 0.0f;
        m.gameObject().SetActive(shown);
        m.SetLocalPosition({level.targetOffset, m.localPosition().y, m.localPosition().z});
        // A level without a mat has width 0; the minimum keeps the hidden box from becoming flat.
        mat->size.x = std::max(level.targetWidth, 0.05f);
        if (m.childCount() > 0) {
            engine::Transform& picture = m.GetChild(0);
            const glm::vec3 s = picture.localScale();
            picture.SetLocalScale({mat->size.x, s.y, s.z});
        }
        // The mat rides on the table, so it is joined again only after both the table and its own
        // offset are set.
        if (shown) Rejoin(*mat);
    }
    Rejoin(box);
    if (MovingPlatform* p = platform.TryGet()) {
        // Home takes the object's current position as the middle of the swing, so it has to follow
        // the table's placement.
        p->travel = level.platformTravel;
        p->cycleSeconds = level.platformCycleSeconds;
        p->Home();
    }
}

void ChallengeStage::ShowHint(const FlipSetup& level) {
    engine::RectTransform* band = hintBand.TryGet();
    if (!band) return;
    const bool shown = level.showHint && level.hintHold > 0.0f;
    band->gameObject().SetActive(shown);
    if (!shown) return;
    // Converts seconds of hold to a share of the full charge: 0.6 s of 1.2 s is 0.5, and the band
    // runs from 0.475 to 0.525. The lower limit on chargeSeconds avoids a division by zero.
    const float centre = level.hintHold / std::max(bottle->chargeSeconds, 1e-3f);
    // Clamping both ends keeps the band on the bar when the hold lies near no power or full power;
    // it just gets narrower there.
    band->anchorMin.x = std::clamp(centre - kHintHalfWidth, 0.0f, 1.0f);
    band->anchorMax.x = std::clamp(centre + kHintHalfWidth, 0.0f, 1.0f);
}

struct ChallengeStageFields {
    static void Register(engine::TypeBuilder<ChallengeStage>& t) {
        using S = ChallengeStage;
        t.Field("levels", &S::levels);
        t.Field("bottleKinds", &S::bottleKinds);
        t.Field("manager", &S::manager);
        t.Field("bottle", &S::bottle);
        t.Field("bottlePicture", &S::bottlePicture);
        t.Field("stand", &S::stand);
        t.Field("table", &S::table);
        t.Field("tableTop", &S::tableTop);
        t.Field("legs", &S::legs);
        t.Field("target", &S::target);
        t.Field("platform", &S::platform);
        t.Field("hintBand", &S::hintBand);
        t.Field("floorY", &S::floorY);
        t.Field("lookColors", &S::lookColors);
    }
};

ROOMY_REFLECT(ChallengeStage, "ChallengeStage", t) { ChallengeStageFields::Register(t); }

}  // namespace game
