// Automation commands that move the first-person rig of a trash room:
//   aim SELECTOR         walk the rig, as a player would, to stand 1.5 units from
//                        the object's collider (the nearest free spot when that
//                        one is blocked), face the collider's centre and run
//                        frames until a physics step has seen it
//   walk KEY SECONDS     hold a movement key (W A S D or an arrow) that long
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "app/Host.h"
#include "app/ScriptParser.h"
#include "app/Selector.h"
#include "engine/core/detail/Subsystem.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/trash/FirstPersonRig.h"
#include "game/trash/PickableRaycast.h"

namespace roomy {
namespace {

constexpr float kStandOff = 1.5f;  // from the collider's centre, along the floor
constexpr float kCell = 0.25f;     // the floor grid the way is planned on
constexpr int kGridReach = 48;     // cells each way from where the rig stands
constexpr int kStallFrames = 30;   // frames without progress before the way counts as blocked
constexpr int kStepWaitFrames = 120;

// Counts physics steps, so the command knows when one has run with the new view.
class StepCounter final : public engine::Subsystem {
public:
    void AfterFixedUpdate(float) override { ++steps; }
    std::int64_t steps = 0;
};

std::string CheckSelector(const ScriptCommand& c) {
    std::string error;
    return Selector::Parse(c.args[0].text, c.args[0].quoted, error) ? std::string() : error;
}

game::FirstPersonRig* FindRig(const engine::World& world) {
    std::string error;
    const std::optional<Selector> rig = Selector::Parse("FirstPersonRig", false, error);
    engine::GameObject* object = rig ? rig->Resolve(world) : nullptr;
    return object && object->activeInHierarchy() ? object->GetComponent<game::FirstPersonRig>() : nullptr;
}

using Cell = std::pair<int, int>;

// The floor cells the rig can walk to from where it stands, each with the cell it is reached from.
class FloorPlan {
public:
    FloorPlan(const game::FirstPersonRig& rig) : rig_(rig), origin_(rig.feet()) {
        std::queue<Cell> open;
        parent_[{0, 0}] = {0, 0};
        open.push({0, 0});
        while (!open.empty()) {
            const Cell at = open.front();
            open.pop();
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dz = -1; dz <= 1; ++dz) {
                    const Cell next{at.first + dx, at.second + dz};
                    if ((dx == 0 && dz == 0) || parent_.count(next)) continue;
                    if (std::abs(next.first) > kGridReach || std::abs(next.second) > kGridReach) continue;
                    if (!rig_.CanStandAt(Point(next)) || !rig_.IsPathClear(Point(at), Point(next))) continue;
                    parent_[next] = at;
                    open.push(next);
                }
            }
        }
    }

    glm::vec3 Point(Cell c) const { return origin_ + glm::vec3(c.first * kCell, 0.0f, c.second * kCell); }
    std::vector<Cell> Reachable() const {
        std::vector<Cell> cells;
        for (const auto& entry : parent_) cells.push_back(entry.first);
        return cells;
    }
    // The floor points from the rig's cell to `goal`, the rig's own cell left out.
    std::vector<glm::vec3> Way(Cell goal) const {
        std::vector<glm::vec3> way;
        for (Cell c = goal; c != Cell{0, 0}; c = parent_.at(c)) way.push_back(Point(c));
        std::reverse(way.begin(), way.end());
        return way;
    }

private:
    const game::FirstPersonRig& rig_;
    glm::vec3 origin_;
    std::map<Cell, Cell> parent_;
};

// The collider is the first thing a ray from this eye meets within the aim's reach.
bool InView(glm::vec3 eye, const engine::Collider& target) {
    const glm::vec3 to = target.WorldCenter() - eye;
    engine::RaycastHit hit;
    return glm::length(to) > 1e-4f && engine::Physics::Raycast(eye, to, hit, game::PickableRaycast::kReach) &&
           hit.collider == &target;
}

// Walks the rig along `way` at its walking speed, one frame at a time, through its own collision.
bool Walk(ScriptContext& ctx, game::FirstPersonRig& rig, const std::vector<glm::vec3>& way) {
    const float stride = rig.walkSpeed * ctx.host().options().fixedDt;
    for (const glm::vec3& point : way) {
        int stalled = 0;
        for (;;) {
            glm::vec3 left = point - rig.feet();
            left.y = 0.0f;
            const float distance = glm::length(left);
            if (distance < 0.02f) break;
            rig.Face(point + glm::vec3(0.0f, rig.eyeHeight, 0.0f));
            rig.Move(left / distance * std::min(stride, distance));
            ctx.RunFrames(1);
            glm::vec3 after = point - rig.feet();
            after.y = 0.0f;
            // Progress is measured towards the point: a body pushed back and forth is as stuck as one that stands.
            stalled = distance - glm::length(after) < stride * 0.1f ? stalled + 1 : 0;
            if (stalled > kStallFrames) return false;
        }
    }
    return true;
}

CommandOutcome Aim(ScriptContext& ctx, const ScriptCommand& c) {
    std::string error;
    const std::optional<Selector> selector = Selector::Parse(c.args[0].text, c.args[0].quoted, error);
    const std::string what = "aim " + selector->ToString() + ": ";
    engine::GameObject* object = selector->Resolve(ctx.host().world());
    if (!object) return CommandOutcome::Failed(what + "the selector matched nothing");
    if (!object->activeInHierarchy()) return CommandOutcome::Failed(what + "\"" + object->Path() + "\" is inactive");
    auto* collider = object->GetComponent<engine::Collider>();
    if (!collider || !collider->isActiveAndEnabled()) {
        return CommandOutcome::Failed(what + "\"" + object->Path() + "\" has no enabled collider");
    }
    game::FirstPersonRig* rig = FindRig(ctx.host().world());
    if (!rig) return CommandOutcome::Error(what + "the scene has no active FirstPersonRig");

    const FloorPlan plan(*rig);
    const glm::vec3 centre = collider->WorldCenter();
    glm::vec3 away = rig->feet() - centre;
    away.y = 0.0f;
    if (glm::length(away) < 1e-3f) away = {0.0f, 0.0f, 1.0f};
    const glm::vec3 spot = glm::vec3(centre.x, rig->feet().y, centre.z) + glm::normalize(away) * kStandOff;
    std::vector<Cell> cells = plan.Reachable();
    // Spots at the stand-off distance come first, nearest to the preferred one; then rings further in or out.
    const auto ring = [&](Cell c) {
        glm::vec3 d = plan.Point(c) - centre;
        d.y = 0.0f;
        return static_cast<int>(std::lround(std::abs(glm::length(d) - kStandOff) / kCell));
    };
    std::sort(cells.begin(), cells.end(), [&](Cell a, Cell b) {
        if (ring(a) != ring(b)) return ring(a) < ring(b);
        return glm::length(plan.Point(a) - spot) < glm::length(plan.Point(b) - spot);
    });
    const auto chosen = std::find_if(cells.begin(), cells.end(), [&](Cell cell) {
        return InView(plan.Point(cell) + glm::vec3(0.0f, rig->eyeHeight, 0.0f), *collider);
    });
    if (chosen == cells.end()) {
        return CommandOutcome::Failed(what + "no reachable spot has \"" + object->Path() + "\" within " +
                                      "the aim's reach");
    }
    if (!Walk(ctx, *rig, plan.Way(*chosen))) {
        return CommandOutcome::Failed(what + "the way to \"" + object->Path() + "\" is blocked");
    }

    rig->Face(centre);
    StepCounter counter;
    engine::World& world = ctx.host().world();
    world.AddSubsystem(&counter);
    for (int i = 0; i < kStepWaitFrames && counter.steps == 0; ++i) ctx.RunFrames(1);
    world.RemoveSubsystem(&counter);
    if (counter.steps == 0) return CommandOutcome::Failed(what + "no physics step ran (is the game paused?)");
    if (!InView(rig->eyePosition(), *collider)) {
        return CommandOutcome::Failed(what + "\"" + object->Path() + "\" is not under the aim");
    }
    return CommandOutcome::Ok();
}

bool IsWalkKey(engine::KeyCode key) {
    using engine::KeyCode;
    for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::UpArrow, KeyCode::DownArrow,
                      KeyCode::LeftArrow, KeyCode::RightArrow}) {
        if (k == key) return true;
    }
    return false;
}

std::string CheckWalk(const ScriptCommand& c) {
    const std::optional<engine::KeyCode> key = engine::KeyFromName(c.args[0].text);
    if (!key || !IsWalkKey(*key)) return "walk: expected W, A, S, D or an arrow key, got " + c.args[0].text;
    if (std::stod(c.args[1].text) < 0.0) return "walk: SECONDS must not be negative";
    return {};
}

CommandOutcome WalkKey(ScriptContext& ctx, const ScriptCommand& c) {
    if (!FindRig(ctx.host().world())) return CommandOutcome::Error("walk: the scene has no active FirstPersonRig");
    const engine::KeyCode key = *engine::KeyFromName(c.args[0].text);
    engine::KeyboardState& keyboard = ctx.host().keyboard();
    keyboard.QueueKey(key, true);
    ctx.RunUnscaledSeconds(std::stod(c.args[1].text));
    keyboard.QueueKey(key, false);
    ctx.RunFrames(1);  // the release shows before the next command
    return CommandOutcome::Ok();
}

const CommandRegistration kAim{{"aim", {ArgShape::Selector}, 0, false, CheckSelector, Aim}};
const CommandRegistration kWalk{{"walk", {ArgShape::Text, ArgShape::Number}, 0, false, CheckWalk, WalkKey}};

}  // namespace
}  // namespace roomy
