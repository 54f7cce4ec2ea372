// A planted fault for the layer-order test: the core layer reaching up to the
// renderer. Never compiled.
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
