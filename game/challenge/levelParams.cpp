/*
 * Registers each setting of a level with the engine's reflection under its member name, as
 * ChallengeGameManager does for the levelSettings list that holds these levels.
 */
#include "game/challenge/levelParams.h"

#include "engine/core/Reflection.h"

namespace game {

ROOMY_REFLECT(levelParams, "levelParams", t) {
    t.Field("levelNum", &levelParams::levelNum);
    t.Field("isContinous", &levelParams::isContinous);
    t.Field("noOfChallenges", &levelParams::noOfChallenges);
    t.Field("levelTime", &levelParams::levelTime);
    t.Field("levelBG", &levelParams::levelBG);
    t.Field("levelBottle", &levelParams::levelBottle);
}

}  // namespace game
