#pragma once

#include <cstdint>
#include <string>

struct Recording;

// The board a recorded round's score goes to, and the score in that board's units: survival
// and the daily track count the distance as the score display shows it (score units × 100,
// halves up), a challenge the time of a win in milliseconds (cut toward zero). What the game
// posts and what the leaderboard server earns a recording are both worked out here.
struct RoundBoard {
    // Empty when the round earns no place on a board (a challenge not won).
    std::string board;
    std::int64_t score = 0;
    bool higherIsBetter = true;

    static RoundBoard Of(const Recording& round);
};
