#pragma once

#include <memory>
#include <string>

#include "app/app_replays.h"
#include "app/command_line.h"
#include "app/script.h"
#include "content/audio/soundtrack_clips.h"
#include "engine/core/engine.h"
#include "platform/sdl/sdl_platform.h"

struct LevelData;

namespace app {

// A game in its window, built and ready for its first frame. The engine goes first, then the
// replays it watched, the window it drew to and the soundtrack it played.
struct WindowedGame {
    std::unique_ptr<SoundtrackClips> soundtrack;
    std::unique_ptr<engine::SdlPlatform> platform;
    std::unique_ptr<AppReplays> replays;
    std::unique_ptr<engine::Engine> engine;
};

// Runs the game in a window (1280x720 unless asked otherwise) at real frame time until the window is closed or the
// game quits (or --frames / --seconds run out). With SDL_VIDEODRIVER=offscreen it needs no
// display, which is how screenshots are taken on machines without one.
class WindowedRunner {
public:
    static constexpr int kNoWindow = 1;

    static int Run(const AppOptions& options, Script script, const LevelData& levels);
    // The window opened, with its sound, and the game built in it; null, with the reason in
    // `error`, when there is no window to be had.
    static std::unique_ptr<WindowedGame> Open(const AppOptions& options, const LevelData& levels, std::string& error);
    // The window alone, as the options ask for it; null, with the reason in `error`.
    static std::unique_ptr<engine::SdlPlatform> OpenWindow(const AppOptions& options, std::string& error);
    // What a run without a window says before it exits with kNoWindow.
    static void ReportNoWindow(const std::string& error);
};

}  // namespace app
