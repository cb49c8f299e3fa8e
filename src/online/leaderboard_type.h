#pragma once

#include <array>
#include <cstdint>

// The thirteen boards: survival, then challenges 1 to 12. The value indexes every per-board table,
// so a challenge's number is its board.
enum class LeaderboardType : int32_t {
    Survival = 0,
    Challenge01,
    Challenge02,
    Challenge03,
    Challenge04,
    Challenge05,
    Challenge06,
    Challenge07,
    Challenge08,
    Challenge09,
    Challenge10,
    Challenge11,
    Challenge12,
    TOTAL_LEADERBOARDS,
};

inline constexpr int kLeaderboardCount = static_cast<int>(LeaderboardType::TOTAL_LEADERBOARDS);

// What Steam and Epic Online Services call each board.
inline constexpr std::array<const char*, kLeaderboardCount> kLeaderboardNames = {
    "Survival",    "Challenge01", "Challenge02", "Challenge03", "Challenge04", "Challenge05", "Challenge06",
    "Challenge07", "Challenge08", "Challenge09", "Challenge10", "Challenge11", "Challenge12",
};

// The kinds of score query a back end answers.
enum class RequestType : int32_t {
    MyScore = 0,
    OrvoScore = 1,
    ScoreAroundUser = 2,
    TopScores = 3,
    FriendsScores = 4,
};

// Whether `board` names one of the thirteen boards (values read from saved data may not).
inline constexpr bool IsBoard(LeaderboardType board) {
    return static_cast<int>(board) >= 0 && static_cast<int>(board) < kLeaderboardCount;
}
