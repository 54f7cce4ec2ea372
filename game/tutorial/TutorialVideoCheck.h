#pragma once
// TutorialVideoCheck: the tutorial's free-coins step asks for a real video. When
// none comes (no network has one to show), the step would wait for ever on a
// promise it cannot keep: a few frames after the request, with no video up and
// nothing paid, it raises OnNoVideo, which the scene binds to words that say so
// and the way on.
#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace game {

class TutorialVideoCheck : public engine::Component {
public:
    static constexpr int kFramesToWait = 10;

    engine::SceneEvent OnNoVideo;

    // Bound after the video request; looks kFramesToWait frames later.
    void CheckSoon();
    // A video has paid: no need to say there was none.
    void VideoPaid() { paid = true; }

private:
    friend struct TutorialVideoCheckFields;
    engine::Routine Check();
    bool paid = false;
};

}  // namespace game
