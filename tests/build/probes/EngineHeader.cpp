// What a game file includes: engine headers that wrap SDL, Bullet and GL.
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/detail/Renderer.h"
#include "engine/ui/FontCache.h"
