#pragma once

#include <cstdint>

#include "app/command_line.h"
#include "app/run_loop.h"
#include "app/script.h"

struct LevelData;

namespace app {

// Runs the game without window or audio device at a fixed frame time and a fixed seed, so a
// run is the same on every machine. It runs for --frames, or --seconds (rounded to whole
// frames); without either, until the script's quit line, or for kDefaultSeconds when the
// script has none.
class HeadlessRunner {
public:
    static constexpr double kDefaultSeconds = 10.0;

    static RunLimit LimitFor(const AppOptions& options, const Script& script);
    static int Run(const AppOptions& options, Script script, const LevelData& levels);
};

}  // namespace app
