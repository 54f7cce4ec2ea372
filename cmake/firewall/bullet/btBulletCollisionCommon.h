// Stands in front of the system's <bullet/btBulletCollisionCommon.h> for the game's sources.
#error "The game does not use Bullet: use engine/physics (Physics::Raycast, Collider, Rigidbody)."
