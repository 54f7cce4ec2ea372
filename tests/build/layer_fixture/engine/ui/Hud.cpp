// A planted fault for the layer-order test: an engine layer including the game.
// Never compiled.
#include "engine/ui/Canvas.h"
#include "game/menu/MainMenuManager.h"
