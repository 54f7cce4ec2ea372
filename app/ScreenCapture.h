#pragma once
// The player's screen as a PNG file: the one capture path of the F12 key and the
// `screenshot` automation command. The last frame drawn, RGB, at the screen's size.
#include <filesystem>

#include "engine/render/detail/Renderer.h"

namespace roomy {

// Makes the file's folder if needed. On failure one error line names the file and the reason
// and the result is false.
bool WriteScreenCapture(engine::Renderer& renderer, const std::filesystem::path& file);

}  // namespace roomy
