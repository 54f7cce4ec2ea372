// A planted fault for the game include test: the game reaching into the ray
// tree the collision world keeps to itself. Never compiled.
#include "engine/core/GameObject.h"
#include "engine/physics/detail/BroadphaseRayTree.h"
