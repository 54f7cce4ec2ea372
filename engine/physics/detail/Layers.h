#pragma once
// The 32 collision layers: a shape is on one, a ray asks for a mask of them.
#include <cstdint>

namespace engine::physics {

constexpr uint32_t kLayerCount = 32;
constexpr uint32_t kIgnoreRaycastLayer = 2;
constexpr uint32_t kAllLayersMask = 0xFFFFFFFFu;
constexpr uint32_t kDefaultRaycastMask = kAllLayersMask & ~(1u << kIgnoreRaycastLayer);

}  // namespace engine::physics
