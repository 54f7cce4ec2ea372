// A label whose font file is missing or does not read draws nothing (or boxes) in the game,
// with no more than a log line; the check names the file and the first label that needs it.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "engine/ui/FontCache.h"
#include "engine/ui/Text.h"
#include "game/checks/ContentChecks.h"

namespace game {
namespace {

struct FontUse {
    const engine::Text* first = nullptr;
    int labels = 0;
    bool reads = true;
};

std::string Others(int n) {
    if (n == 0) return "";
    return " (and " + std::to_string(n) + (n == 1 ? " more label here needs it)" : " more labels here need it)");
}

void CheckFonts(const engine::Scene& scene, ContentProblems& problems) {
    std::map<std::filesystem::path, FontUse> uses;
    const auto use = [&](const engine::Text& text, engine::FontRole role) {
        FontUse& u = uses[engine::FontCache::FontPath(role, text.bold)];
        if (++u.labels > 1) return;
        u.first = &text;
        const int size = std::clamp(text.fontSize, 1, engine::Text::kMaxPixelSize);
        u.reads = engine::FontCache::Get(role, text.bold, size) != nullptr;
    };
    for (const engine::Text* text : AllComponents<engine::Text>(scene)) {
        use(*text, text->font);
        // The fallback draws what the face lacks (arrows, ticks).
        if (text->font != engine::FontRole::Fallback) use(*text, engine::FontRole::Fallback);
    }
    for (const auto& [file, u] : uses) {
        if (u.reads) continue;
        std::error_code ec;
        const bool exists = std::filesystem::exists(file, ec);
        problems.Add(u.first->gameObject(), "Text.font",
                     "the font file \"" + file.string() + "\" " + (exists ? "cannot be read" : "is missing") +
                         Others(u.labels - 1));
    }
}

const bool registered = RegisterContentCheck(&CheckFonts);

}  // namespace
}  // namespace game
