#pragma once
// The UI's fonts, opened from the content folder's fonts/ (DejaVu Sans, regular
// and bold) by face and pixel size and kept open for the process. FreeType is
// started on first use.
#include <filesystem>

namespace engine {

class FontFace;

class FontCache {
public:
    // The face, or null when its file cannot be opened at that size (one error line per file and size).
    static FontFace* Get(bool bold, int pixelSize);
    // fonts/DejaVuSans.ttf or fonts/DejaVuSans-Bold.ttf in the current world's content folder.
    static std::filesystem::path FontPath(bool bold);
    // Closes every font (tests that change the content folder).
    static void Clear();
};

}  // namespace engine
