#pragma once
// GL textures made from images, one per live shared image and use: uploaded the
// first time the image is drawn and freed once the image is gone. Images do not
// change after they are shared, so a new picture needs a new image. Needs a
// current context for its whole life.
//
// Surfaces in the scene sample sRGB textures with mipmaps (trilinear), so a
// picture seen from afar neither shimmers nor darkens; where the driver has
// anisotropic filtering, floors seen at a slant stay sharp along their length
// (elsewhere a small negative level-of-detail bias keeps them from smearing). The UI draws its
// pictures at their size, as stored: no mipmaps (building them for large glyph
// atlases costs hundreds of milliseconds on a software rasteriser), no decoding.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Image.h"

namespace engine::gl {

class TextureCache {
public:
    enum class Use { Surface, Ui };

    // `softwareRasteriser`: llvmpipe before Mesa 23.1 offers anisotropic filtering but samples
    // as if it were off, so surfaces there get the sharper level-of-detail bias instead. Its
    // surface textures also keep their sRGB bytes in a plain format (encodedSurfaces()): decoding
    // every texel a trilinear lookup reads costs it more than the shader decoding the result once.
    explicit TextureCache(bool softwareRasteriser = false);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The image's texture for that use, or the 1 x 1 white one for null or empty images.
    std::uint32_t Get(const std::shared_ptr<const Image>& image, Use use = Use::Ui);
    std::uint32_t white() const { return white_; }
    // Surface textures hold sRGB bytes that the shader makes linear after filtering.
    bool encodedSurfaces() const { return encodedSurfaces_; }
    // Frees the textures of images that no longer exist.
    void Sweep();
    std::size_t size() const { return entries_[0].size() + entries_[1].size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        std::uint32_t texture = 0;
    };
    std::uint32_t Upload(const Image& image, Use use) const;

    std::unordered_map<const Image*, Entry> entries_[2];  // by Use
    std::uint32_t white_ = 0;
    bool encodedSurfaces_;
    float anisotropy_ = 0.0f;  // the most the driver filters, 0 without anisotropic filtering
};

}  // namespace engine::gl
