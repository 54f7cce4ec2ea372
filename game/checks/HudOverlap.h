#pragma once
// Whether a panel drawn over a HUD covers one of its labels' boxes, as laid out
// on the screen the content is checked at.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/checks/ContentChecks.h"

namespace game {

// Adds a problem on `over` (field `field`) for each label whose box it covers: the
// label's parent rectangle when it has one (the coloured box behind the number),
// else the label's own. Objects without a rectangle are not looked at.
void CheckClearOfLabels(const engine::GameObject& over, const std::string& field,
                        const std::vector<const engine::Text*>& labels, ContentProblems& problems);

}  // namespace game
