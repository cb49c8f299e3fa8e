#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace board {

// What a submission's recording earned once checked: the board and the score its replay
// reached, or why it earned nothing.
struct CheckVerdict {
    // Empty when the score was reached.
    std::string refusal;
    std::string board;
    std::int64_t score = 0;
    // Whether more is better on `board` (survival) or less (challenge times).
    bool higherIsBetter = true;

    bool Accepted() const { return refusal.empty(); }
    static CheckVerdict Refused(std::string why) { return {std::move(why), {}, 0, true}; }
};

// Decides what a recording earned. The server calls it from several threads at once, one
// recording each.
class SubmissionCheck {
public:
    virtual ~SubmissionCheck() = default;
    virtual CheckVerdict Check(std::span<const std::uint8_t> recording) const = 0;
};

}  // namespace board
