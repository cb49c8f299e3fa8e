#pragma once

#include <filesystem>
#include <string>

#include "app/start_request.h"
#include "content/levels/level_loader.h"

// A digest (16 hex digits) of the level data a round of `start` meets: for a challenge its pieces
// in climbing order between the starting and the finish piece, for survival the starting piece and
// every pool. Each piece counts with all its fields but its drawings, which no run touches; other
// pieces and the layout of the files do not count. The files must have loaded already (the loader
// is the one that says what is wrong with them), so that reading them again cannot fail.
std::string LevelDigest(const LevelFileSource& files, const app::StartRequest& start);

// The files of a levels folder on disk, for LoadLevelData and LevelDigest alike.
LevelFileSource LevelFilesOnDisk(const std::filesystem::path& folder);
