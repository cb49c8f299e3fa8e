#pragma once

#include <string>
#include <string_view>

// The name a player registers with a leaderboard server and is shown by on its boards.
struct DisplayName {
    static constexpr std::size_t kShortest = 3;
    static constexpr std::size_t kLongest = 20;

    // Why `name` cannot be registered; empty when it can. Letters and digits are ASCII ones, so
    // that two names never look alike while differing in their bytes.
    static std::string Problem(std::string_view name);
    // What two names that differ only in case share: duplicates are refused by it.
    static std::string Key(std::string_view name);
};
