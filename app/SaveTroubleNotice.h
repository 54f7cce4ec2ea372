#pragma once
// Tells the player, on screen and once, that progress is not being saved: the
// data folder is held by another running Roomy, or writes fail (a full disk, a
// read-only folder). The store keeps trying and the log has every detail; the
// player only needs to know that what they do now may be lost.
#include <string>

namespace engine {
class PreferenceStore;
}

namespace roomy {

class SaveTroubleNotice {
public:
    // After each end-of-frame save: shows a note when trouble starts, and again
    // only after saving has worked in between.
    void Check(const engine::PreferenceStore& prefs);

    static constexpr const char* kHeldElsewhere = "Another Roomy is open: progress made here will not be saved";
    static constexpr const char* kCannotSave = "Progress cannot be saved right now; still trying";

private:
    bool toldHeld_ = false;
    bool toldFailing_ = false;
};

}  // namespace roomy
