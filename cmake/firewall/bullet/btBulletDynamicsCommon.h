// Stands in front of the system's <bullet/btBulletDynamicsCommon.h> for the game's sources.
#error "The game does not use Bullet: use engine/physics (Rigidbody, Physics)."
