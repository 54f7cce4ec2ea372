#pragma once
// ConfettiBurst: a win's shower of paper bits, thrown up from the middle of
// its element each time it is enabled, falling and fading out over `seconds`
// of real time (a paused game still celebrates). Takes no pointer.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/detail/Graphic.h"

namespace engine {

class ConfettiBurst : public Graphic {
public:
    ConfettiBurst();

    int pieces = 70;
    float seconds = 2.2f;

    void OnEnable() override;
    void AddQuads(const UiRect& rect, float scale, glm::vec4 tint, UiDrawList& list) override;

    // Where each piece is `t` seconds after the burst, in reference pixels from
    // the element's centre (y up), with its size; none once the burst is over.
    struct Piece {
        glm::vec2 at;
        glm::vec2 size;
        glm::vec4 color;
    };
    std::vector<Piece> PiecesAt(float t) const;

private:
    double start_ = 0.0;
};

}  // namespace engine
