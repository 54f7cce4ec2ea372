/*
 * Draws a shower of coloured pieces thrown up from the centre of its rectangle. Nothing is
 * simulated from frame to frame: OnEnable records the start time, and AddQuads asks PiecesAt where
 * each piece is after the elapsed time. Piece numbers feed Noise, so a piece keeps its speed, spin
 * and size throughout, and enabling the component again replays the same shower.
 */
#include "engine/ui/detail/ConfettiBurst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr std::array<glm::vec4, 5> kColours{glm::vec4(0.706f, 0.275f, 0.196f, 1), glm::vec4(0.949f, 0.722f, 0.294f, 1),
                                            glm::vec4(0.118f, 0.408f, 0.439f, 1), glm::vec4(0.506f, 0.698f, 0.604f, 1),
                                            glm::vec4(0.659f, 0.831f, 0.933f, 1)};
constexpr float kGravity = 1500.0f;  // reference pixels per second squared

// 0..1 from a piece's number and a salt: the same shower every time.
float Noise(std::uint32_t piece, std::uint32_t salt) {
    std::uint32_t h = piece * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Keeps the low 24 bits, which a float holds exactly; both 0 and 1 can occur.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

ConfettiBurst::ConfettiBurst() { raycastTarget = false; }

void ConfettiBurst::OnEnable() { start_ = Time::unscaledTime; }

std::vector<ConfettiBurst::Piece> ConfettiBurst::PiecesAt(float t) const {
    std::vector<Piece> out;
    if (t < 0.0f || t >= seconds) return out;
    // Opaque until the last 0.6 seconds; with 0.3 left, fade is 0.5.
    const float fade = std::clamp((seconds - t) / 0.6f, 0.0f, 1.0f);
    for (int i = 0; i < pieces; ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        // Sideways speed lies in -550..550 and upward speed in 650..1300. A separate salt for each
        // property keeps them from varying together.
        const glm::vec2 velocity{(Noise(n, 1) - 0.5f) * 1100.0f, 650.0f + Noise(n, 2) * 650.0f};
        // Air slows the bits, so they drift down instead of dropping like stones.
        const float drag = 1.6f;
        // The integral of exp(-drag * t), which levels off at 1 / 1.6 = 0.625, so no piece drifts
        // more than about 344 reference pixels sideways.
        const float k = (1.0f - std::exp(-drag * t)) / drag;
        const glm::vec2 at{velocity.x * k, velocity.y * k - 0.5f * kGravity * t * t * 0.45f};
        const float tumble = std::abs(std::cos(t * (5.0f + 6.0f * Noise(n, 3)) + 6.3f * Noise(n, 4)));
        const float side = 9.0f + 7.0f * Noise(n, 5);
        Piece piece;
        piece.at = at;
        // Only the width shrinks, to a quarter at the least, which makes a flat piece seem to turn
        // over.
        piece.size = {side * (0.25f + 0.75f * tumble), side * 0.6f};
        piece.color = kColours[i % kColours.size()];
        piece.color.a *= fade;
        out.push_back(piece);
    }
    return out;
}

void ConfettiBurst::AddQuads(const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list) {
    const float t = static_cast<float>(Time::unscaledTime - start_);
    const glm::vec2 centre = rect.center();
    for (const Piece& piece : PiecesAt(t)) {
        UiQuad quad;
        // PiecesAt works in reference pixels around the origin; scale turns them into screen
        // pixels.
        const glm::vec2 at = centre + piece.at * scale;
        quad.min = at - piece.size * scale * 0.5f;
        quad.max = at + piece.size * scale * 0.5f;
        quad.color = piece.color * color * tint;
        list.Add(quad);
    }
}

ROOMY_REFLECT(ConfettiBurst, "ConfettiBurst", t) {
    t.Base<Graphic>();
    t.Field("pieces", &ConfettiBurst::pieces);
    t.Field("seconds", &ConfettiBurst::seconds);
}

}  // namespace engine
