#pragma once
// BottleLooks: the bottle's looks that challenge coins buy, kept in the store:
// which are owned ("BottleLookOwned" + index, 1) and which is worn
// ("BottleLook", the index). The first look is always owned.
#include <string>

namespace game {

struct BottleLooks {
    static constexpr const char* kChosenKey = "BottleLook";
    static std::string OwnedKey(int look) { return "BottleLookOwned" + std::to_string(look); }

    static bool Owned(int look);
    static int Chosen(int count);  // the worn look, 0 when the store names none of `count`
    static void Own(int look);
    static void Choose(int look);
};

}  // namespace game
