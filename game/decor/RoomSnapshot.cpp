/*
 * Photographs the camera's view on enabling, then animates the frame around it. OnEnable records
 * the frame's full size and starts Pop, which scales from that size on each frame; OnDisable
 * restores it, so a card hidden in mid-pop does not keep a partial size.
 */
#include "game/decor/RoomSnapshot.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StarRow.h"
#include "engine/ui/UiImage.h"
#include "game/decor/RoomPicture.h"

namespace game {

void RoomSnapshot::OnEnable() {
    auto image = std::make_shared<const engine::Image>(TakeRoomPicture(*camera));
    picture->sprite = std::make_shared<const engine::Sprite>("room snapshot", std::move(image));
    if (engine::RectTransform* rect = frame.TryGet()) {
        // A negative width means not read yet. Later enables reuse the first reading.
        if (size_.x < 0.0f) size_ = rect->sizeDelta;
        StartRoutine(Pop());
    }
}

void RoomSnapshot::OnDisable() {
    // Without the size test, a frame never measured would be given -1.
    if (engine::RectTransform* rect = frame.TryGet(); rect && size_.x >= 0.0f) rect->sizeDelta = size_;
    popping = -1.0f;
}

engine::Routine RoomSnapshot::Pop() {
    for (popping = 0.0f; popping < engine::StarRow::kPopSeconds; popping += engine::Time::deltaTime) {
        frame->sizeDelta = size_ * engine::StarRow::ScaleAt(popping);
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing the final moment, so the exact size is set here.
    frame->sizeDelta = size_;
    popping = -1.0f;
}

struct RoomSnapshotFields {
    static void Register(engine::TypeBuilder<RoomSnapshot>& t) {
        t.Field("camera", &RoomSnapshot::camera);
        t.Field("picture", &RoomSnapshot::picture);
        t.Field("frame", &RoomSnapshot::frame);
        t.State("popping", &RoomSnapshot::popping);
    }
};

ROOMY_REFLECT(RoomSnapshot, "RoomSnapshot", t) { RoomSnapshotFields::Register(t); }

}  // namespace game
