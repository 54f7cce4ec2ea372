/*
 * Turns picture files into shared, immutable sprites and reads and writes sprite fields in scene
 * data. Content paths go through a process-wide cache before any decoding, while files from
 * another directory pass a containment check and are decoded on every call. Both routes share one
 * decoder, which yields four bytes per pixel or logs the reason and returns null. Scene loading
 * uses the cached route, so fields naming the same path share one sprite until the cache is
 * cleared.
 */
#include "engine/render/Sprite.h"

#include <map>

#include <stb/stb_image.h>

#include "engine/core/detail/ContentFile.h"
#include "engine/core/detail/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    return cache;
}

std::shared_ptr<const Image> Decode(const std::filesystem::path& file) {
    std::string bytes, error;
    if (!ReadContentFile(file, bytes, error)) {
        Log::Error("Sprite \"" + file.string() + "\" " + error);
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());  // at most kMaxContentFileBytes
    // These stay zero if the header cannot be read; the size test is then skipped and the full
    // decode below reports the failure.
    int w = 0, h = 0, channels = 0;
    // The size is read from the header first: a small file can claim a huge image.
    if (stbi_info_from_memory(data, size, &w, &h, &channels) && (w > Sprite::kMaxSide || h > Sprite::kMaxSide)) {
        Log::Error("Sprite \"" + file.string() + "\" is " + std::to_string(w) + "x" + std::to_string(h) +
                   " pixels; a side may be at most " + std::to_string(Sprite::kMaxSide));
        return nullptr;
    }
    // The final 4 forces RGBA output whatever the file holds; `channels` still receives the file's
    // own count, so it must not be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Sprite \"" + file.string() + "\" cannot be read: " + stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return std::make_shared<const Image>(w, h, Image::Format::RGBA32, std::move(rgba));
}

// Both resolved through any links and "..", so a path cannot step out of the folder.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& directory) {
    std::error_code ec;
    const auto f = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    const auto d = std::filesystem::weakly_canonical(directory, ec);
    if (ec) return false;
    const auto rel = f.lexically_relative(d);
    // With directory /data, /data/shots/a.png gives "shots/a.png" and passes, while /data2/a.png
    // gives "../data2/a.png" and is refused, which a plain prefix comparison would miss. "." is
    // the directory itself.
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Load(const std::string& path) {
    auto it = Cache().find(path);
    if (it != Cache().end()) return it->second;
    if (!ContentPathProblem(path).empty()) {
        Log::Error("Sprite \"" + path + "\": must be a path inside the content folder");
        return nullptr;
    }
    auto image = Decode(ContentDirectory() / path);
    if (!image) return nullptr;
    auto sprite = std::make_shared<const Sprite>(path, std::move(image));
    // Only successes are stored, so a failed path is tried and logged again on the next call.
    Cache()[path] = sprite;
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::LoadFromDirectory(const std::filesystem::path& file,
                                                        const std::filesystem::path& directory) {
    if (!file.is_absolute() || !Inside(file, directory)) {
        Log::Error("Sprite \"" + file.string() + "\": must be an absolute path inside " + directory.string());
        return nullptr;
    }
    auto image = Decode(file);
    if (!image) return nullptr;
    return std::make_shared<const Sprite>(file.string(), std::move(image));
}

// Sprites still held elsewhere stay valid, but a later Load of the same path makes a separate
// object.
void Sprite::ClearCache() { Cache().clear(); }

void FieldCodec<SpriteRef>::Read(SpriteRef& out, const json& value, LoadContext& context) {
    out = nullptr;
    if (value.is_null()) return;
    if (!value.is_string()) context.Fail("expected a sprite path or null");
    out = Sprite::Load(value.get<std::string>());
    if (!out) context.Fail("sprite \"" + value.get<std::string>() + "\" cannot be read");
}

json FieldCodec<SpriteRef>::Write(const SpriteRef& in) { return in ? json(in->path()) : json(nullptr); }

}  // namespace engine
