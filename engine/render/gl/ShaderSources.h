#pragma once
// Every GLSL source of the renderer, kept in one place. Bodies use only what
// GLSL ES 3.00 has, so a phone build swaps kVersionHeader for
// "#version 300 es\nprecision highp float;\n" and nothing else.
namespace engine::gl::shaders {

extern const char* const kVersionHeader;

// Lit or unlit surfaces, colour times texture. Lit ones: hemisphere ambient,
// the sun (with its shadow map) and up to four point lights, a Blinn-Phong
// highlight, contact darkening; linear light, a filmic curve, sRGB out.
// Attributes: 0 position, 1 normal, 2 uv.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// The plain look of earlier builds with the same vertex stage: Lambert from the
// sun plus a flat ambient (uSky), no tone curve.
extern const char* const kBasicFragment;

// Depth only, for the shadow map. Attribute 0 position.
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

// Screen-space quads: positions in pixels from the bottom left.
// Attributes: 0 position, 1 uv, 2 colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
