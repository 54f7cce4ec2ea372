#include "engine/render/gl/detail/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/render/detail/MipChain.h"

namespace engine::gl {
namespace {

// Compares the owning control blocks, not the pointers, which still works after the weak side has
// expired.
bool SameOwner(const std::weak_ptr<const Image>& a, const std::shared_ptr<const Image>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// Of what the driver filters at most, what surfaces get: 8x is all a floor at the cameras' slant needs.
float SurfaceAnisotropy(float available) { return available >= 2.0f ? std::min(available, 8.0f) : 0.0f; }

// Trilinear filtering picks the level for the longer footprint axis, so a slanted floor blurs along
// its shorter one; without anisotropic filtering half a level sharper is the usual compromise with shimmer.
float SurfaceLodBias(float anisotropy) { return anisotropy > 0.0f ? 0.0f : -0.5f; }

}  // namespace

TextureCache::TextureCache(bool softwareRasteriser) : encodedSurfaces_(softwareRasteriser) {
    if (!softwareRasteriser && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                                epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat most = 0.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        anisotropy_ = SurfaceAnisotropy(most);
    }
    // White is white either way, and no mipmaps are needed for one texel.
    const Image white(1, 1, Image::Format::RGBA32, {255, 255, 255, 255});
    white_ = Upload(white, Use::Ui);
}

TextureCache::~TextureCache() {
    for (auto& entries : entries_) {
        for (auto& [key, entry] : entries) glDeleteTextures(1, &entry.texture);
    }
    glDeleteTextures(1, &white_);
}

std::uint32_t TextureCache::Upload(const Image& image, Use use) const {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // Image rows are tightly packed
    const bool rgba = image.format == Image::Format::RGBA32;
    const bool surface = use == Use::Surface;
    const bool srgb = surface && !encodedSurfaces_;
    const GLenum internal = srgb ? (rgba ? GL_SRGB8_ALPHA8 : GL_SRGB8) : (rgba ? GL_RGBA8 : GL_RGB8);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, image.width, image.height, 0, rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    // Pictures are clamped: they are drawn whole, and repeating would bleed the opposite edge
    // into their borders. Surface textures repeat: a model's uvs run in metres over a piece, so
    // wood grain or floor tiles keep their size however large the piece.
    const GLint wrap = surface ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (surface) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        if (anisotropy_ > 0.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, SurfaceLodBias(anisotropy_));
        // Made here rather than by glGenerateMipmap, which on a software rasteriser compiles
        // blit shaders for it on every start.
        const std::vector<Image> levels = SrgbMipLevels(image);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Image& level = levels[i];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), internal, level.width, level.height, 0,
                         rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, level.pixels.data());
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

std::uint32_t TextureCache::Get(const std::shared_ptr<const Image>& image, Use use) {
    if (!image || image->Empty() || !image->Consistent()) return white_;
    auto [it, added] = entries_[static_cast<int>(use)].try_emplace(image.get());
    Entry& entry = it->second;
    // A new image can be allocated at the address of one that was freed. The key then matches but
    // the owner differs, and without this check the old picture would be drawn.
    if (added || !SameOwner(entry.image, image)) {
        if (entry.texture) glDeleteTextures(1, &entry.texture);
        entry.image = image;
        entry.texture = Upload(*image, use);
    }
    return entry.texture;
}

void TextureCache::Sweep() {
    for (auto& entries : entries_) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.image.expired()) {
                glDeleteTextures(1, &it->second.texture);
                // erase returns the next entry; advancing the erased iterator would be undefined.
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine::gl
