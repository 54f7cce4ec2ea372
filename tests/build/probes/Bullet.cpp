// Bullet's headers are only on the physics layer's private include path.
#include <btBulletCollisionCommon.h>
