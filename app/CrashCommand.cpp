// The automation command `crash`: ends the game as a fatal error would, so the
// crash report can be tried for real.
#include <cstdlib>

#include "app/ScriptParser.h"
#include "engine/core/Log.h"

namespace roomy {
namespace {

CommandOutcome Crash(ScriptContext&, const ScriptCommand&) {
    engine::Log::Error("crash: ending the game as a fatal error would");
    std::abort();
}

const CommandRegistration registration{{"crash", {}, 0, false, {}, Crash}};

}  // namespace
}  // namespace roomy
