#include "app/ScreenCapture.h"

#include <system_error>

#include "engine/render/PngEncoder.h"

namespace roomy {

bool WriteScreenCapture(engine::Renderer& renderer, const std::filesystem::path& file) {
    std::error_code ec;  // a folder that cannot be made shows up as the write's failure
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    bool written = false;
    renderer.CaptureScreenRows(engine::Image::Format::RGB24,
                               [&](const engine::ImageView& rows) { written = engine::WritePngFile(rows, file); });
    return written;
}

}  // namespace roomy
