#pragma once
// An axis-aligned rectangle in screen pixels, origin at the bottom left (as
// pointer positions and UI quads are).
#include <glm/glm.hpp>

namespace engine {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Half-open, so a point on the edge two neighbours share belongs to one of them only.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }

    // From (x, y, width, height) measured from the top left of a screen `screenHeight` tall.
    static UiRect FromTopLeft(glm::vec4 xywh, float screenHeight) {
        return {{xywh.x, screenHeight - xywh.y - xywh.w}, {xywh.x + xywh.z, screenHeight - xywh.y}};
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
