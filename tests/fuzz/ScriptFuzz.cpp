// The automation script parser over the full command table: any bytes parse or
// give an error with a line number.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const roomy::ParsedScript script = roomy::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script.ok() && script.error.empty()) __builtin_trap();
    for (const roomy::ScriptCommand& command : script.commands) {
        if (command.line < 1) __builtin_trap();
    }
    return 0;
}
