#pragma once

#include <memory>

#include "app/command_line.h"
#include "app/script.h"

struct LevelData;

namespace engine {
class SdlPlatform;
}

namespace app {

// Runs the game in a 1280x720 window at real frame time until the window is closed or the
// game quits (or --frames / --seconds run out). With SDL_VIDEODRIVER=offscreen it needs no
// display, which is how screenshots are taken on machines without one.
class WindowedRunner {
public:
    static constexpr int kNoWindow = 1;

    // The window of a run; null, with the reason on stderr, when there is none to be had.
    static std::unique_ptr<engine::SdlPlatform> OpenWindow(const AppOptions& options);

    static int Run(const AppOptions& options, Script script, const LevelData& levels);
};

}  // namespace app
