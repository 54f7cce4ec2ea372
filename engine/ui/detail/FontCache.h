#pragma once
// The UI's fonts, opened from the content folder's fonts/ by role, weight and
// pixel size and kept open for the process. FreeType is started on first use.
// Body text is Lato, titles Comfortaa; DejaVu Sans draws any character those
// two lack (arrows, ticks) and is a role of its own for tests of metrics.
#include <filesystem>

namespace engine {

class FontFace;

enum class FontRole { Text, Display, Fallback };

class FontCache {
public:
    // The face, or null when its file cannot be opened at that size (one error line per file and size).
    static FontFace* Get(FontRole role, bool bold, int pixelSize);
    // The role's file in the current world's content folder.
    static std::filesystem::path FontPath(FontRole role, bool bold);
    // Closes every font (tests that change the content folder).
    static void Clear();

private:
    static FontFace* Open(const std::filesystem::path& path, int pixelSize);
};

}  // namespace engine
