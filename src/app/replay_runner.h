#pragma once

#include "app/command_line.h"

struct LevelData;
struct Recording;

namespace engine {
class SdlPlatform;
}

namespace app {

// `fwump --replay FILE`: plays a recorded round back, headless or in a window, and ends in the
// state the recording reached. Exit status 2 for a file that cannot be replayed (unreadable,
// damaged, another version or other level data), 1 when the replay ended otherwise than the
// recording says or a result could not be written, 0 else.
class ReplayRunner {
public:
    static constexpr int kEndedOtherwise = 1;

    static int Run(const AppOptions& options, const LevelData& levels);
    // Plays the recording in the open window at the pace it was played, until it ends or the
    // viewer stops it; false when the window was closed meanwhile.
    static bool Show(const Recording& recording, const LevelData& levels, engine::SdlPlatform& window);
};

}  // namespace app
