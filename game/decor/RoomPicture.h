#pragma once
// The picture of a finished decor room, as the player furnished it: taken from the
// closing shot's camera when the room completes, shown on the room's tile in the menu.
// Kept in the data directory as rooms/room{N}.png (N as in "Room N").
#include <filesystem>

namespace engine {
class Camera;
}

namespace game {

inline constexpr int kRoomPictureWidth = 640;
inline constexpr int kRoomPictureHeight = 360;

std::filesystem::path RoomPicturePath(int roomNumber);

// Renders `camera` off screen at 640 x 360 and writes the picture. On failure one error
// line names the file and the reason, and the result is false; the game goes on.
bool SaveRoomPicture(engine::Camera& camera, int roomNumber);

}  // namespace game
