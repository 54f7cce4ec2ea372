#pragma once
// Every GLSL source of the renderer, kept in one place. Bodies use only what
// GLSL ES 3.00 has, so a phone build swaps kVersionHeader for
// "#version 300 es\nprecision highp float;\n" and nothing else.
#include <string>

namespace engine::gl::shaders {

extern const char* const kVersionHeader;

// Lit or unlit surfaces, colour times texture. Lit ones: hemisphere ambient,
// the sun and up to four point lights; linear light, a filmic curve, sRGB out.
// Attributes: 0 position, 1 normal, 2 uv.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// kSurfaceVertex that also passes on where each vertex falls in the sun's shadow map.
std::string SurfaceVertex(bool shadows);
// kSurfaceFragment with the sun's shadow map, a Blinn-Phong highlight, `points` point lights
// (0..4) and/or a texture (without one, the colour alone). `decodeTexels`: the texture holds sRGB
// bytes in a plain format (TextureCache on a software rasteriser), made linear after filtering.
std::string SurfaceFragment(bool shadows, bool specular, int points, bool textured, bool decodeTexels = false);

// Contact darkening: a quad drawn with no vertex data (gl_VertexID 0..3 as a
// triangle strip), multiplied into the colour below it.
extern const char* const kContactVertex;
extern const char* const kContactFragment;
// The plain look of earlier builds with the same vertex stage: Lambert from the
// sun plus a flat ambient (uSky), no tone curve.
extern const char* const kBasicFragment;

// Depth only, for the shadow map. Attribute 0 position.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

// Anti-aliasing of a finished picture where multisampling is unavailable or
// too dear. One triangle over the screen, no vertex data.
extern const char* const kFxaaVertex;
extern const char* const kFxaaFragment;

// Screen-space quads: positions in pixels from the bottom left.
// Attributes: 0 position, 1 uv, 2 colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
