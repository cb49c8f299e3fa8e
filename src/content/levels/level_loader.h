#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "content/levels/level_content.h"
#include "content/levels/level_piece_definition.h"

// Broken level data; the message names the file, the piece and the field.
class LevelDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LevelData {
    LevelContent content;
    std::vector<PieceDefinition> pieces;
};

// Heights every piece in a normal slot and every expert piece (pool 08 from index 12 on) must have.
inline constexpr float kNormalPieceHeight = 8;
inline constexpr float kExpertPieceHeight = 32;
inline constexpr int kFirstExpertIndex = 12;

// The manifest inside a levels folder.
inline constexpr const char* kTrackFileName = "track.json";

// `override` (from --levels) wins when not empty; then the installed folders next to the
// executable; then the source tree the program was built from.
std::filesystem::path FindLevelsFolder(const std::filesystem::path& executablePath,
                                       const std::filesystem::path& override);

// Reads track.json and the piece files it lists; throws LevelDataError on anything broken.
LevelData LoadLevelData(const std::filesystem::path& folder);
