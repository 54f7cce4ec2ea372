#pragma once
// levelParams: one challenge level as the scene configures it. No defaults of
// its own beyond zero: every level in the scene states all of its values.

namespace game {

struct levelParams {
    int levelNum = 0;        // shown to the player as levelNum + 1
    bool isContinous = false;  // a miss wipes out the challenges counted so far
    int noOfChallenges = 0;  // 1 to 3: the tick row has three places
    int levelTime = 0;       // seconds allowed, and the reference of the rating
    int levelBG = 0;         // index into BgSprites
    int levelBottle = 0;     // index into bottleSprites
};

}  // namespace game
