/*
 * Renders a camera's view into an off-screen texture and stores the result as a numbered PNG file.
 */
#include "game/decor/RoomPicture.h"

#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTexture.h"

namespace game {

std::filesystem::path RoomPicturePath(int roomNumber) {
    return engine::Application::dataPath() / "rooms" / ("room" + std::to_string(roomNumber) + ".png");
}

bool SaveRoomPicture(engine::Camera& camera, int roomNumber) {
    const std::filesystem::path file = RoomPicturePath(roomNumber);
    std::error_code ec;  // a folder that cannot be made shows up as the write's failure
    // This overload reports through ec instead of throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(file.parent_path(), ec);

    return engine::WritePngFile(TakeRoomPicture(camera), file);  // logs the file and the reason on failure
}

engine::Image TakeRoomPicture(engine::Camera& camera) {
    // Holding the old target here keeps it alive while the camera draws elsewhere.
    std::shared_ptr<engine::RenderTexture> previous = camera.targetTexture;
    camera.targetTexture = std::make_shared<engine::RenderTexture>(kRoomPictureWidth, kRoomPictureHeight, 24);
    camera.Render();
    // The pixels must be copied out before the old target returns, as the camera holds the only
    // lasting reference to the new texture.
    engine::Image image = camera.targetTexture->ReadPixels(engine::Image::Format::RGB24);
    camera.targetTexture = std::move(previous);
    return image;
}

}  // namespace game
