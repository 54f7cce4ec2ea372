#pragma once
// A picture from the content folder (PNG, decoded once and shared), used by UI
// images, world sprites and material textures. Paths are relative to the
// content folder, e.g. "sprites/lock.png".
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/Image.h"

namespace engine {

class Sprite {
public:
    // The decoded sprite, or null (with one error line naming the file) when it
    // cannot be read. Cached by path for the life of the process.
    static std::shared_ptr<const Sprite> Load(const std::string& path);
    // The longest side a picture may have (a 16 000 x 16 000 PNG would take 1 GB decoded).
    static constexpr int kMaxSide = 8192;
    static void ClearCache();
    // A picture the game wrote at run time: `file` must be absolute and lie inside
    // `directory` (the data directory), else it is refused with one error line. Not
    // cached, since the game may write the file again. Null when refused or unreadable.
    static std::shared_ptr<const Sprite> LoadFromDirectory(const std::filesystem::path& file,
                                                           const std::filesystem::path& directory);

    const std::string& path() const { return path_; }
    const std::shared_ptr<const Image>& image() const { return image_; }
    int width() const { return image_ ? image_->width : 0; }
    int height() const { return image_ ? image_->height : 0; }

    Sprite(std::string path, std::shared_ptr<const Image> image) : path_(std::move(path)), image_(std::move(image)) {}

private:
    std::string path_;
    std::shared_ptr<const Image> image_;
};

// A sprite field in a scene file is its path (or null); loading checks it exists.
using SpriteRef = std::shared_ptr<const Sprite>;

template <>
struct FieldCodec<SpriteRef> {
    static void Read(SpriteRef& out, const json& value, LoadContext& context);
    static json Write(const SpriteRef& in);
};

}  // namespace engine
