#pragma once
// The UI's fonts, opened from the content folder's fonts/ (DejaVu Sans, regular
// and bold) by face and pixel size and kept open for the process. SDL2_ttf is
// started on first use.
#include <filesystem>

// SDL2_ttf's own declaration: its header stays inside this layer.
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    // The font, or null when its file cannot be opened (one error line per file and size).
    static TTF_Font* Get(bool bold, int pixelSize);
    // fonts/DejaVuSans.ttf or fonts/DejaVuSans-Bold.ttf in the current world's content folder.
    static std::filesystem::path FontPath(bool bold);
    // Closes every font (tests that change the content folder).
    static void Clear();
};

}  // namespace engine
