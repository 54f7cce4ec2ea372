#pragma once
// The smaller levels of a texture's mipmap chain, made on the CPU: each level half the one above
// (rounded down, at least 1), every texel the average of the 2 x 2 (or fewer, at an odd edge)
// above it. Colour is averaged as light, in linear space, and stored back as sRGB, as a surface
// texture is sampled; alpha is averaged as it is. Uploading these saves a software rasteriser
// the GPU-side mipmap pass and the blit shaders it compiles for it.
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Levels 1 .. n of `image` (level 0 is the image itself), down to 1 x 1; empty for a 1 x 1 image.
std::vector<Image> SrgbMipLevels(const Image& image);

}  // namespace engine
