#pragma once

#include "app/command_line.h"
#include "app/script.h"

struct LevelData;

namespace app {

// Runs the game in a window (1280x720 unless asked otherwise) at real frame time until the window is closed or the
// game quits (or --frames / --seconds run out). With SDL_VIDEODRIVER=offscreen it needs no
// display, which is how screenshots are taken on machines without one.
class WindowedRunner {
public:
    static constexpr int kNoWindow = 1;

    static int Run(const AppOptions& options, Script script, const LevelData& levels);
};

}  // namespace app
