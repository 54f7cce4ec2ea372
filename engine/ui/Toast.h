#pragma once
// Toast: a short note in the middle of the screen's top bar, above every canvas, that
// fades out by itself a few seconds (real time) later and survives scene loads,
// so feedback given just before a load is still read. One note at a time: a
// new one replaces the text and starts the time again. Made on first use.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;
class UiImage;

class Toast : public Component {
public:
    static constexpr float kSeconds = 2.5f;
    static constexpr int kSortingOrder = 1000;

    // Shows `text`, and plays `clip` (a content path) once unless it is empty or `muted`.
    static void Show(const std::string& text, const std::string& clip = {}, bool muted = false);
    // The note on screen now, or null.
    static Toast* Visible();

    const std::string& text() const;
    void Update() override;

private:
    static Toast* Make();
    void Restart(const std::string& text);

    Ref<Text> label_;
    Ref<UiImage> panel_;
    float remaining_ = 0.0f;
};

}  // namespace engine
