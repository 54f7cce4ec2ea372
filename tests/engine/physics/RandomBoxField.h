#pragma once
// A reproducible room full of rotated, scaled boxes and rays through it, with the
// brute-force answer to compare the collision world with. Shared by the exactness
// test and the ray-cast benchmark so both look at the same kind of scene.
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/detail/RayBoxIntersection.h"
#include "engine/physics/detail/RayDirection.h"

namespace roomy_test::physics_fixtures {

using engine::physics::IntersectRayBox;
using engine::physics::NormalizeRayDirection;
using engine::physics::OrientedBox;
using engine::physics::RayBoxDistance;
using engine::physics::RayShapeHit;

struct RandomBox {
    glm::vec3 center{0.0f};  // object space, as a box collider has it
    glm::vec3 size{1.0f};
    glm::mat4 objectToWorld{1.0f};
};

struct RandomRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // not normalised on purpose
    float maxDistance = 1.0f;
};

struct RoomVolume {
    glm::vec3 min{-10.0f, 0.0f, -10.0f};
    glm::vec3 max{10.0f, 4.0f, 10.0f};
};

inline glm::vec3 RandomPoint(std::mt19937& random, const RoomVolume& room) {
    std::uniform_real_distribution<float> x(room.min.x, room.max.x), y(room.min.y, room.max.y),
        z(room.min.z, room.max.z);
    return {x(random), y(random), z(random)};
}

inline glm::quat RandomRotation(std::mt19937& random) {
    std::normal_distribution<float> normal;
    glm::quat q(normal(random), normal(random), normal(random), normal(random));
    return glm::normalize(q);
}

/// Boxes of about furniture size (0.05 to 1.5 units a side after scale), rotated
/// every way, with the collider centre a little off the object's origin.
inline std::vector<RandomBox> MakeRandomBoxes(int count, uint32_t seed, const RoomVolume& room = {}) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> offset(-0.3f, 0.3f), size(0.1f, 1.0f), scale(0.5f, 1.5f);
    std::vector<RandomBox> boxes;
    boxes.reserve(count);
    for (int i = 0; i < count; ++i) {
        RandomBox box;
        box.center = {offset(random), offset(random), offset(random)};
        box.size = {size(random), size(random), size(random)};
        const glm::vec3 position = RandomPoint(random, room);
        const glm::quat rotation = RandomRotation(random);
        const glm::vec3 s{scale(random), scale(random), scale(random)};
        box.objectToWorld = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                            glm::scale(glm::mat4(1.0f), s);
        boxes.push_back(box);
    }
    return boxes;
}

/// Rays from anywhere in the room (some start inside boxes), one in eight along a
/// world axis so that the parallel-slab paths are walked, of lengths up to 30 units
/// and one in sixteen unlimited.
inline std::vector<RandomRay> MakeRandomRays(int count, uint32_t seed, const RoomVolume& room = {}) {
    std::mt19937 random(seed);
    std::normal_distribution<float> normal;
    std::uniform_real_distribution<float> length(0.5f, 30.0f), stretch(0.1f, 10.0f);
    std::uniform_int_distribution<int> pick(0, 15);
    std::vector<RandomRay> rays;
    rays.reserve(count);
    for (int i = 0; i < count; ++i) {
        RandomRay ray;
        ray.origin = RandomPoint(random, room);
        const int kind = pick(random);
        if (kind < 2) {
            glm::vec3 axis(0.0f);
            axis[pick(random) % 3] = (pick(random) % 2) ? 1.0f : -1.0f;
            ray.direction = axis;
        } else {
            ray.direction = glm::vec3(normal(random), normal(random), normal(random));
        }
        ray.direction *= stretch(random);
        ray.maxDistance = kind == 15 ? INFINITY : length(random);
        rays.push_back(ray);
    }
    return rays;
}

struct BruteForceHit {
    int box = -1;  // index into the box list
    RayShapeHit hit;
};

/// The closest hit by testing every box in turn; `included` (when given) says which
/// boxes are tested. Only the winner's normal is worked out, as the world does.
inline std::optional<BruteForceHit> BruteForceRaycast(const std::vector<OrientedBox>& boxes, const RandomRay& ray,
                                                      const std::vector<bool>* included = nullptr) {
    const std::optional<glm::vec3> unit = NormalizeRayDirection(ray.direction);
    if (!unit) return {};
    int best = -1;
    float bestDistance = ray.maxDistance;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (included && !(*included)[i]) continue;
        float distance;
        if (RayBoxDistance(boxes[i], ray.origin, *unit, ray.maxDistance, distance) &&
            (best < 0 || distance < bestDistance)) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    if (best < 0) return {};
    const std::optional<RayShapeHit> hit = IntersectRayBox(boxes[best], ray.origin, *unit, bestDistance);
    if (!hit) return {};
    return BruteForceHit{best, *hit};
}

}  // namespace roomy_test::physics_fixtures
