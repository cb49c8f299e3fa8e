#pragma once

#include <filesystem>
#include <string>

#include "app/start_request.h"

// A digest (16 hex digits) of the level data a round of `start` meets: for a challenge its pieces
// in climbing order between the starting and the finish piece, for survival the starting piece and
// every pool. Each piece counts with all its fields but its drawings, which no run touches; other
// pieces and the layout of the files do not count. The folder must have loaded already, so that
// it is known to be sound.
std::string LevelDigest(const std::filesystem::path& levelsFolder, const app::StartRequest& start);
