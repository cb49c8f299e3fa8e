// The script parser on any text: it gives a script or an error naming a line, never more.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const app::ScriptParseResult result = app::Script::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (result.script.has_value() == !result.error.empty()) __builtin_trap();
    if (!result.script) return 0;
    int line = 0;
    for (const app::ScriptEvent& event : result.script->Events()) {
        // Lines come in order, each event on a line of its own.
        if (event.line <= line) __builtin_trap();
        line = event.line;
    }
    return 0;
}
