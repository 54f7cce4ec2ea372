// What the player must see from every place the decor camera takes: each marker whole in the
// picture, clear of the HUD, taking a tap on its centre itself, large enough to tap and not
// behind the room or a piece placed before it, and no single near piece filling the picture. Seen through the main
// camera's own projection with exact ray casts against every mesh drawn, in the empty room and furnished.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/checks/ContentChecks.h"
#include "game/checks/MarkerCircles.h"
#include "game/decor/ClickToUnhide.h"
#include "game/decor/GameStateManager.h"
#include "game/decor/LevelManager.h"

namespace game {
namespace {

// A fingertip covers about this much of a 1280 x 720 picture; a smaller marker is missed.
constexpr float kLeastMarkerPixels = 36.0f;
// One near piece over more than this of the picture hides the room behind it.
constexpr float kMostPictureForOnePiece = 0.4f;
// The picture is sampled on this grid for what covers it.
constexpr int kColumns = 96;
constexpr int kRows = 54;
// A piece spanning this much of the room's box along two axes is the room's shell (floor,
// wall, a whole shell model), not a piece standing in the view.
constexpr float kShellSpan = 0.9f;

constexpr int kRoom = -1;

struct Box {
    glm::vec3 min{std::numeric_limits<float>::max()};
    glm::vec3 max{std::numeric_limits<float>::lowest()};
    void Add(const Box& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    bool Empty() const { return min.x > max.x; }
    glm::vec3 Centre() const { return 0.5f * (min + max); }
    glm::vec3 Size() const { return max - min; }
};

// One drawn mesh in the ray world: the piece it belongs to and the decor choice that shows it.
struct Drawn {
    const engine::GameObject* piece;  // the variation, or the room's own piece (below a root, or a root)
    int object;                       // decor object index, kRoom for the room
    int variation;
    engine::physics::ShapeId shape;
};

template <class Controller>
class RoomSight {
public:
    RoomSight(const engine::Scene& scene, const Controller& c, const engine::Camera& camera) : c_(c) {
        for (std::size_t i = 0; i < c.level.objects.size(); ++i) {
            const auto& variations = c.level.objects[i].VariationPrefabs;
            for (std::size_t v = 0; v < variations.size(); ++v) {
                if (const engine::GameObject* root = variations[v].TryGet())
                    choices_[root] = {static_cast<int>(i), static_cast<int>(v)};
            }
        }
        scene.ForEachObject([&](engine::GameObject& o) { AddDrawn(o, camera); });
        for (const auto& d : drawn_) {
            if (d->object == kRoom) room_.Add(pieceBoxes_[d->piece]);
        }
    }

    bool HasRoom() const { return !room_.Empty(); }
    glm::vec3 RoomCentre() const { return room_.Centre(); }

    // The shell takes up the picture by right; only what stands in the room is judged.
    bool IsShell(const engine::GameObject* piece) const {
        const glm::vec3 room = room_.Size();
        const glm::vec3 size = pieceBoxes_.at(piece).Size();
        int spans = 0;
        for (int a = 0; a < 3; ++a) spans += size[a] >= kShellSpan * room[a];
        return spans >= 2;
    }

    // The room with the decor choices that `shown(object, variation)` says stand in it.
    template <class Shown>
    void Furnish(Shown&& shown) {
        for (const auto& d : drawn_) world_.SetEnabled(d->shape, d->object == kRoom || shown(d->object, d->variation));
    }

    // What the ray meets first, and how far along; null when nothing.
    const Drawn* FirstHit(const engine::Ray& ray, float& distance) const {
        const auto hit = world_.Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity());
        if (!hit) return nullptr;
        distance = hit->distance;
        return static_cast<const Drawn*>(hit->user);
    }

private:
    void AddDrawn(const engine::GameObject& o, const engine::Camera& camera) {
        const auto* filter = o.GetComponent<engine::MeshFilter>();
        if (!filter || !o.GetComponent<engine::MeshRenderer>() || !filter->sharedMesh()) return;
        const engine::Mesh& mesh = *filter->sharedMesh();
        if (mesh.Empty() || !(camera.cullingMask & (1 << o.layer))) return;
        int object = kRoom, variation = -1;
        const engine::GameObject* piece = nullptr;
        // Drawn once the room is shown: every object up to the root switched on, a variation
        // when it is chosen; the closing shot's balloons come only when the room is done.
        for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
            const engine::GameObject& up = t->gameObject();
            if (&up == c_.level.cutScenes.TryGet()) return;
            if (auto choice = choices_.find(&up); choice != choices_.end()) {
                piece = &up;
                object = choice->second.first;
                variation = choice->second.second;
                continue;
            }
            if (!up.activeSelf() && &up != c_.level.roomPrefab.TryGet()) return;
            const bool topPiece = t->parent() == nullptr || t->parent()->parent() == nullptr;
            if (object == kRoom && topPiece && !piece) piece = &up;
        }
        const glm::mat4& m = o.transform().localToWorldMatrix();
        Box box;
        for (const glm::vec3& v : mesh.vertices) {
            const glm::vec3 w = glm::vec3(m * glm::vec4(v, 1.0f));
            box.min = glm::min(box.min, w);
            box.max = glm::max(box.max, w);
        }
        pieceBoxes_[piece].Add(box);
        auto d = std::make_unique<Drawn>(Drawn{piece, object, variation, {}});
        d->shape = world_.AddMesh(mesh.vertices, mesh.indices, m, 0, d.get());
        if (!d->shape.IsNull()) drawn_.push_back(std::move(d));
    }

    const Controller& c_;
    std::map<const engine::GameObject*, std::pair<int, int>> choices_;
    std::map<const engine::GameObject*, Box> pieceBoxes_;
    std::vector<std::unique_ptr<Drawn>> drawn_;
    engine::physics::CollisionWorld world_;
    Box room_;
};

// What a tap lands on first among the colliders shown as the room opens, past the placed pieces
// (which hand a tap on to the marker behind them), as the pointer's own ray finds it.
template <class Controller>
class TapWorld {
public:
    TapWorld(const engine::Scene& scene, const Controller& c) {
        std::set<const engine::GameObject*> pieces;
        std::set<engine::GameObject*> markers;
        for (const auto& o : c.level.objects) {
            for (const auto& v : o.VariationPrefabs) pieces.insert(v.TryGet());
            if (engine::GameObject* marker = o.clickableSprite.TryGet()) markers.insert(marker);
        }
        // A marker stands whenever it is to be tapped (the tutorial shows its own when it asks).
        for (engine::GameObject* marker : markers) Add(*marker);
        scene.ForEachObject([&](engine::GameObject& o) {
            if (markers.count(&o)) return;
            for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
                const engine::GameObject& up = t->gameObject();
                if (pieces.count(&up) || &up == c.level.cutScenes.TryGet()) return;
                if (!up.activeSelf() && &up != c.level.roomPrefab.TryGet()) return;
            }
            Add(o);
        });
    }

    // Null when nothing takes the tap.
    const engine::GameObject* FirstTaken(const engine::Ray& ray) const {
        const auto mask = static_cast<std::uint32_t>(engine::Physics::kDefaultRaycastLayers) &
                          ~(1u << ClickToUnhide::kFurnitureLayer);
        const auto hit = world_.Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), mask);
        return hit ? static_cast<const engine::GameObject*>(hit->user) : nullptr;
    }

private:
    void Add(engine::GameObject& o) {
        const glm::mat4& m = o.transform().localToWorldMatrix();
        const auto layer = static_cast<std::uint32_t>(o.layer);
        for (const engine::BoxCollider* box : o.GetComponents<engine::BoxCollider>()) {
            if (box->enabled()) world_.AddBox(box->center, box->size, m, layer, &o);
        }
        for (const engine::SphereCollider* ball : o.GetComponents<engine::SphereCollider>()) {
            if (ball->enabled()) world_.AddSphere(ball->center, ball->radius, m, layer, &o);
        }
    }

    engine::physics::CollisionWorld world_;
};

// What the screen shows over the room as the room opens and takes the pointer before it: a tap
// there never reaches a marker.
struct HudPart {
    const engine::GameObject* part;
    engine::UiRect rect;
};

bool ShownInFile(const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}

template <class G>
void AddHudParts(const engine::Scene& scene, std::vector<HudPart>& parts) {
    for (const G* g : AllComponents<G>(scene)) {
        const engine::GameObject& o = g->gameObject();
        const auto* rect = o.GetComponent<engine::RectTransform>();
        if (!g->raycastTarget || !rect || !ShownInFile(o) || !o.GetComponentInParent<engine::Canvas>()) continue;
        parts.push_back({&o, rect->GetWorldRect()});
    }
}

std::vector<HudPart> HudParts(const engine::Scene& scene) {
    std::vector<HudPart> parts;
    AddHudParts<engine::UiImage>(scene, parts);
    AddHudParts<engine::Text>(scene, parts);
    return parts;
}

std::string Whole(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

// Each marker from one place: in front, whole in the picture, its centre clear of the HUD and of
// any collider before its own, large enough, and seen past the room and every piece of the other decor objects (any of
// them may be placed before it).
template <class Controller>
void CheckMarkersSeen(RoomSight<Controller>& sight, const TapWorld<Controller>& taps, const Controller& c,
                      const std::string& field, const engine::Camera& camera, const ViewPlace& place,
                      const std::vector<HudPart>& hud, ContentProblems& problems) {
    const auto& objects = c.level.objects;
    const float width = static_cast<float>(camera.pixelWidth());
    const float height = static_cast<float>(camera.pixelHeight());
    const glm::vec3 eye = camera.transform().position();
    const glm::vec3 forward = camera.transform().forward();
    for (std::size_t j = 0; j < objects.size(); ++j) {
        const engine::GameObject* marker = objects[j].clickableSprite.TryGet();
        if (!marker) continue;
        const std::string at = Indexed(field + ".level.objects", j) + ".clickableSprite";
        MarkerCircle circle;
        if (!CircleOf(*marker, camera, circle)) {
            problems.Add(*marker, at, "the marker is behind the camera from " + place.name);
            continue;
        }
        const glm::vec2 p = circle.centre;
        const float r = circle.radius;
        if (p.x < r || p.y < r || p.x > width - r || p.y > height - r) {
            problems.Add(*marker, at, "the marker is not wholly in the picture from " + place.name);
            continue;
        }
        for (const HudPart& h : hud) {
            if (h.rect.Contains(p))
                problems.Add(*marker, at,
                             "the marker is under \"" + h.part->Path() + "\" from " + place.name +
                                 ", which takes the tap");
        }
        // A collider before the marker's own (or none at all) takes a tap on its centre.
        const engine::GameObject* taken = taps.FirstTaken(camera.ScreenPointToRay(p));
        if (!taken || !taken->transform().IsChildOf(marker->transform()))
            problems.Add(*marker, at,
                         "a tap on the marker's centre from " + place.name + " lands on " +
                             (taken ? "\"" + taken->Path() + "\"" : std::string("no collider")));
        if (2.0f * r < kLeastMarkerPixels) {
            problems.Add(*marker, at,
                         "the marker is " + Whole(2.0f * r) + " px across from " + place.name + ", under the " +
                             Whole(kLeastMarkerPixels) + " px a tap needs");
        }
        sight.Furnish([&](int object, int) { return object != static_cast<int>(j); });
        // Its centre (where a tap aims) and a ring inside its rim: hidden when the centre is, or most of it.
        const float markerDepth = glm::dot(marker->transform().position() - eye, forward);
        constexpr int kRing = 8;
        const Drawn* blocker = nullptr;
        int blocked = 0;
        for (int s = 0; s <= kRing; ++s) {
            const float angle = 6.2831853f * static_cast<float>(s) / kRing;
            const glm::vec2 point = s == 0 ? p : p + 0.7f * r * glm::vec2(std::cos(angle), std::sin(angle));
            const engine::Ray ray = camera.ScreenPointToRay(point);
            const float toMarker = markerDepth / std::max(1e-4f, glm::dot(ray.direction, forward));
            float distance = 0.0f;
            const Drawn* hit = sight.FirstHit(ray, distance);
            if (!hit || distance >= toMarker - 0.02f) continue;
            if (!blocker) blocker = hit;
            blocked += s == 0 ? kRing : 1;
        }
        if (blocked > kRing / 2) {
            problems.Add(*marker, at,
                         "the marker is hidden behind \"" + blocker->piece->Path() + "\"" +
                             (blocker->object == kRoom ? "" : " once that is placed") + " from " + place.name);
        }
    }
}

// The rays through the picture's grid from where the camera stands, made once for every
// way the room is furnished.
std::vector<engine::Ray> GridRays(const engine::Camera& camera) {
    std::vector<engine::Ray> rays;
    rays.reserve(kColumns * kRows);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            rays.push_back(camera.ScreenPointToRay(
                {(static_cast<float>(x) + 0.5f) * static_cast<float>(camera.pixelWidth()) / kColumns,
                 (static_cast<float>(y) + 0.5f) * static_cast<float>(camera.pixelHeight()) / kRows}));
        }
    }
    return rays;
}

// With the room furnished as `sight` stands: the share of the picture each piece covers
// nearer than the room's centre.
template <class Controller>
std::map<const engine::GameObject*, float> NearCover(const RoomSight<Controller>& sight,
                                                     const std::vector<engine::Ray>& rays, float centreDistance) {
    std::map<const engine::GameObject*, int> cells;
    for (const engine::Ray& ray : rays) {
        float distance = 0.0f;
        const Drawn* hit = sight.FirstHit(ray, distance);
        if (hit && distance < centreDistance && !sight.IsShell(hit->piece)) ++cells[hit->piece];
    }
    std::map<const engine::GameObject*, float> share;
    for (const auto& [piece, n] : cells) share[piece] = static_cast<float>(n) / static_cast<float>(rays.size());
    return share;
}

template <class Controller>
void CheckController(const engine::Scene& scene, const Controller& c, const std::string& field,
                     ContentProblems& problems) {
    engine::GameObject* cameraObject = c.mainCamera.TryGet();
    const engine::Camera* camera = cameraObject ? cameraObject->template GetComponent<engine::Camera>() : nullptr;
    if (!camera) return;
    RoomSight<Controller> sight(scene, c, *camera);
    int mostVariations = 0;
    for (const auto& o : c.level.objects)
        mostVariations = std::max(mostVariations, static_cast<int>(o.VariationPrefabs.size()));
    // The empty room (pass -1), then furnished with each object's first variation, its second, ...
    const auto coverFrom = [&](const engine::Camera& eye, const std::string& view, const std::string& at,
                               int firstPass) {
        const std::vector<engine::Ray> rays = GridRays(eye);
        const float centre = glm::distance(eye.transform().position(), sight.RoomCentre());
        std::set<const engine::GameObject*> told;
        for (int pass = firstPass; pass < mostVariations; ++pass) {
            sight.Furnish([&](int object, int variation) {
                const int count = static_cast<int>(c.level.objects[object].VariationPrefabs.size());
                return pass >= 0 && variation == std::min(pass, count - 1);
            });
            for (const auto& [piece, share] : NearCover(sight, rays, centre)) {
                if (share <= kMostPictureForOnePiece || !told.insert(piece).second) continue;
                problems.Add(*piece, at,
                             "fills " + Whole(share * 100.0f) + " % of the picture from " + view +
                                 ", nearer than the room's centre");
            }
        }
    };
    const std::vector<HudPart> hud = HudParts(scene);
    const TapWorld<Controller> taps(scene, c);
    LookFrom(*cameraObject, ViewPlaces(*cameraObject, SwitchViewpoints(scene)), [&](const ViewPlace& place) {
        CheckMarkersSeen(sight, taps, c, field, *camera, place, hud, problems);
        if (sight.HasRoom()) coverFrom(*camera, place.name, field + ".mainCamera", -1);
    });
    // The closing shot shows the finished room from where it starts.
    const engine::GameObject* shot = c.renderCamera.TryGet();
    const engine::Camera* shotCamera = shot ? shot->template GetComponent<engine::Camera>() : nullptr;
    if (shotCamera && sight.HasRoom()) coverFrom(*shotCamera, "the closing shot's camera", field + ".renderCamera", 0);
}

void CheckSight(const engine::Scene& scene, ContentProblems& problems) {
    for (const GameStateManager* c : AllComponents<GameStateManager>(scene))
        CheckController(scene, *c, "GameStateManager", problems);
    for (const LevelManager* c : AllComponents<LevelManager>(scene))
        CheckController(scene, *c, "LevelManager", problems);
}

const bool registered = RegisterContentCheck(&CheckSight);

}  // namespace
}  // namespace game
