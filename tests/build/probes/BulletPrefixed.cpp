// Bullet by its default-path name: the firewall header stops it.
#include <bullet/btBulletCollisionCommon.h>
