#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "save/saved_data.h"

inline constexpr int kSurvivalPools = 8;
inline constexpr int kChallenges = kChallengeCount;

// The track as the round builds it: template names of the pieces, by role.
struct LevelContent {
    std::string startingPiece;
    // Survival's piece right above the start.
    std::string firstClimbPiece;
    // arcade_pool_01 first; pool 05 may stay empty since no band draws from it.
    std::array<std::vector<std::string>, kSurvivalPools> pools;
    // challenge_01 first, each in climbing order.
    std::array<std::vector<std::string>, kChallenges> challenges;
    std::string finishPiece;
    std::map<std::string, float> pieceHeights;
};
