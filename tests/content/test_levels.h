#pragma once

#include "content/levels/level_loader.h"

// The game's own track data from the source tree, read once for all tests.
inline const LevelData& TestLevels() {
    static const LevelData levels = LoadLevelData(FWUMP_SOURCE_DIR "/data/levels");
    return levels;
}
