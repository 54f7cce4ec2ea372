#pragma once
// Every GLSL source of the renderer, kept in one place. Bodies use only what
// GLSL ES 3.00 has, so a phone build swaps kVersionHeader for
// "#version 300 es\nprecision highp float;\n" and nothing else.
namespace engine::gl::shaders {

extern const char* const kVersionHeader;

// Lit or unlit surfaces: Lambert diffuse from one directional light plus
// ambient, colour times texture. Attributes: 0 position, 1 normal, 2 uv.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;

// Screen-space quads: positions in pixels from the bottom left.
// Attributes: 0 position, 1 uv, 2 colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::gl::shaders
