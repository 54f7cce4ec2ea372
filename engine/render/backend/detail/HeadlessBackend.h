#pragma once
// The headless renderer's GPU backend. It comes from the GL layer, which sits
// above this one: that layer registers its maker from a static initialiser, so
// the renderer itself never links OpenGL.
#include <memory>

#include "engine/render/backend/detail/RenderBackend.h"

namespace engine::backend {

// Makes a backend that draws off screen at width x height; null when no
// context can be had (the maker has logged why).
using HeadlessBackendMaker = std::unique_ptr<RenderBackend> (*)(int width, int height);

void SetHeadlessBackendMaker(HeadlessBackendMaker maker);

// The registered maker's backend; null when it has none or no maker is linked. While reuse is on,
// a backend handed back earlier comes first (see KeepHeadlessBackends).
std::unique_ptr<RenderBackend> MakeHeadlessBackend(int width, int height);

// Runs that follow one another in one process (several scripts) share one backend while this
// is on: a headless renderer that ends hands its backend back, and the next one takes it up
// with ForgetRun() instead of making a context and compiling its shaders again. Turning it off
// frees the kept backend; it is off by default.
void KeepHeadlessBackends(bool on);
// Keeps `backend` for the next MakeHeadlessBackend while reuse is on; otherwise frees it.
void ReturnHeadlessBackend(std::unique_ptr<RenderBackend> backend);
// A backend is kept for the next run now.
bool HoldsHeadlessBackend();

}  // namespace engine::backend
