/*
 * Passes the component's Start on to OnInit, whose listeners the scene supplies.
 */
#include "game/tutorial/TutorialOnStartNext.h"

#include "engine/core/Reflection.h"

namespace game {

void TutorialOnStartNext::Start() { OnInit.Invoke(); }

ROOMY_REFLECT(TutorialOnStartNext, "TutorialOnStartNext", t) { t.Field("OnInit", &TutorialOnStartNext::OnInit); }

}  // namespace game
