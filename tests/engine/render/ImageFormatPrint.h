#pragma once
// Image formats by name in GoogleTest's messages.
#include <ostream>

#include "engine/render/Image.h"

namespace engine {

inline void PrintTo(Image::Format format, std::ostream* os) {
    *os << (format == Image::Format::RGBA32 ? "RGBA32" : "RGB24");
}

}  // namespace engine
