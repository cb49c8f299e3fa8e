#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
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
    // Of the files as read: recordings of rounds name the level data they were played on.
    std::string digest;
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

// One file of a levels folder as a source gives it: its text, or what keeps it from being read
// ("missing file", "folder instead of a file", ...). A source may stop reading past `mostBytes`;
// the loader refuses any text longer than that.
struct LevelFileText {
    std::string text;
    std::string problem;  // empty when `text` is the file's
};
using LevelFileSource = std::function<LevelFileText(const std::filesystem::path& relative, std::size_t mostBytes)>;

// Reads track.json and the piece files it lists; throws LevelDataError on anything broken.
LevelData LoadLevelData(const std::filesystem::path& folder);
// The same with the files from `source`; `folder` only names them in messages.
LevelData LoadLevelData(const std::filesystem::path& folder, const LevelFileSource& source);
