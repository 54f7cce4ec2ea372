/*
 * Keeps what GUI drawing carries from one frame to the next: button rectangles, the current press
 * and label images. Pointer tests read the buttons of the last finished frame, since the current
 * list is still being filled. EndFrame swaps the two lists and drops labels that went unrequested.
 */
#include "engine/ui/detail/GuiContext.h"

#include "engine/input/Pointer.h"

namespace engine {

void GuiContext::EndFrame() {
    buttonsDrawn_.swap(buttonsDrawing_);
    buttonsDrawing_.clear();
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (!it->second.used) {
            it = labels_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

void GuiContext::TrackPointer(const PointerState& pointer) {
    if (pointer.wentDown()) {
        pressing_ = true;
        pressStart_ = pointer.position();
    } else if (!pointer.pressed() && !pointer.wentUp()) {
        // On the release frame pressing_ stays true, so code handling the release can still read
        // the press.
        pressing_ = false;
    }
}

bool GuiContext::BlocksPointer(glm::vec2 screenPoint) const {
    for (const UiRect& r : buttonsDrawn_) {
        if (r.Contains(screenPoint)) return true;
    }
    return false;
}

std::shared_ptr<const Image> GuiContext::LabelRaster(const TextStyle& style) {
    const Key key{style.text, style.pixelSize, style.bold, static_cast<int>(style.align), style.wrapWidth};
    auto it = labels_.find(key);
    if (it == labels_.end()) it = labels_.emplace(key, CachedLabel{RasterizeText(style)}).first;
    it->second.used = true;
    return it->second.image;
}

}  // namespace engine
