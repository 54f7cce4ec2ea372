#pragma once
// The state immediate-mode widgets keep between calls: where the current press
// started, the buttons of the last finished OnGUI pass (they take the pointer
// until the next one ends) and the rasters of their labels. Owned by the UiSystem.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"
#include "engine/ui/detail/TextRaster.h"
#include "engine/ui/UiRect.h"

namespace engine {

class PointerState;

class GuiContext {
public:
    // After the OnGUI pass: its buttons become the hit-test set, rasters it did not use go.
    void EndFrame();
    // Notes where a press starts and when it is over.
    void TrackPointer(const PointerState& pointer);

    // A button of the last finished pass covers `screenPoint`.
    bool BlocksPointer(glm::vec2 screenPoint) const;
    void AddButton(const UiRect& rect) { buttonsDrawing_.push_back(rect); }
    // A press is going on (or ended this frame) that started at pressStart().
    bool pressing() const { return pressing_; }
    glm::vec2 pressStart() const { return pressStart_; }

    // The raster of a label, kept while it is drawn every frame.
    std::shared_ptr<const Image> LabelRaster(const TextStyle& style);

private:
    using Key = std::tuple<std::string, int, bool, int, int>;
    struct CachedLabel {
        std::shared_ptr<const Image> image;
        bool used = true;
    };
    std::vector<UiRect> buttonsDrawing_, buttonsDrawn_;
    std::map<Key, CachedLabel> labels_;
    bool pressing_ = false;
    glm::vec2 pressStart_{0.0f};
};

}  // namespace engine
