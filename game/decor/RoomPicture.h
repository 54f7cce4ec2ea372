#pragma once
// The picture of a finished decor room, as the player furnished it: taken from the
// closing shot's camera when the room completes, shown on the room's tile in the menu.
// Kept in the data directory as rooms/room{N}.png (N as in "Room N").
#include <filesystem>

#include "engine/render/Image.h"

namespace engine {
class Camera;
}

namespace game {

inline constexpr int kRoomPictureWidth = 640;
inline constexpr int kRoomPictureHeight = 360;

std::filesystem::path RoomPicturePath(int roomNumber);

// What `camera` sees, rendered off screen at 640 x 360; the camera draws where it drew before.
engine::Image TakeRoomPicture(engine::Camera& camera);

// Takes the picture and writes it. On failure one error
// line names the file and the reason, and the result is false; the game goes on.
bool SaveRoomPicture(engine::Camera& camera, int roomNumber);

}  // namespace game
