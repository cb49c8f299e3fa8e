#pragma once

#include <filesystem>
#include <string>

#include "route_search.h"

// A winning route as a script for the headless runner: a header that says how to replay it and
// what it comes to, then its taps. The header's lines, each a comment:
//
//     # args: --start challenge:3 --seed 1 --dt 0.016666666666666666 --frames 2961
//     # won in: 41.27
//     # levels: 0f3a...   (the digest of the level data it was found on)
//
// --frames runs a second past the win, so that the round has ended when the runner stops.
std::string WinningRunText(const RoundSetup& setup, const Route& route, const std::string& levelDigest);

// Writes the text beside `file` and renames it over the file, so that an old run is only ever
// replaced by a whole new one. Throws std::runtime_error when it cannot.
void WriteWinningRun(const std::filesystem::path& file, const std::string& text);
