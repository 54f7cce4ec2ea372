/*
 * Keeps one page index and shows the page and labels at that index while hiding all others. Start,
 * NextPage and PreviousPage all go through ShowPage, which keeps the index in range.
 */
#include "game/challenge/LevelSelectPages.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/core/Util.h"

namespace game {

// With 20 levels per page, next level 19 opens page 0 and level 20 opens page 1. The test avoids a
// division by zero.
void LevelSelectPages::Start() { ShowPage(levelsPerPage > 0 ? Util::GetNextActiveLevelIndex() / levelsPerPage : 0); }

void LevelSelectPages::NextPage() { ShowPage(current + 1); }

void LevelSelectPages::PreviousPage() { ShowPage(current - 1); }

void LevelSelectPages::ShowPage(int page) {
    if (pages.empty()) return;
    // Stepping past either end stays on that end page. The clamp needs at least one page, hence
    // the early return.
    current = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool shown = static_cast<int>(i) == current;
        pages[i]->SetActive(shown);
        // There may be fewer label groups than pages.
        if (i < labels.size()) labels[i]->SetActive(shown);
    }
    if (pageText) pageText->SetText(std::to_string(current + 1) + " / " + std::to_string(pages.size()));
}

struct LevelSelectPagesFields {
    static void Register(engine::TypeBuilder<LevelSelectPages>& t) {
        t.Field("pages", &LevelSelectPages::pages);
        t.Field("labels", &LevelSelectPages::labels);
        t.Field("pageText", &LevelSelectPages::pageText);
        t.Field("levelsPerPage", &LevelSelectPages::levelsPerPage);
        t.State("current", &LevelSelectPages::current);
        t.Method("NextPage", &LevelSelectPages::NextPage);
        t.Method("PreviousPage", &LevelSelectPages::PreviousPage);
        t.Method("ShowPage", &LevelSelectPages::ShowPage);
    }
};

ROOMY_REFLECT(LevelSelectPages, "LevelSelectPages", t) { LevelSelectPagesFields::Register(t); }

}  // namespace game
