#pragma once
// Bullet's default collision configuration reserves pools for 4 096 contact
// manifolds and 4 096 collision algorithms (megabytes touched at start-up, for
// each world). The game has a handful of moving bodies, so small pools do;
// Bullet allocates from the heap beyond them.
#include <btBulletCollisionCommon.h>

namespace engine::physics {

inline btDefaultCollisionConstructionInfo SmallCollisionPools(int size) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = size;
    info.m_defaultMaxCollisionAlgorithmPoolSize = size;
    return info;
}

}  // namespace engine::physics
