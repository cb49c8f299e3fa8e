#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "board/submission_check.h"

namespace board::testing {

// Stands in for the replay check: a "recording" is the text "<board> <score>", and earns just
// that; any other text is refused, as a recording that does not replay would be.
class TextCheck final : public SubmissionCheck {
public:
    CheckVerdict Check(std::span<const std::uint8_t> recording) const override {
        std::istringstream text(std::string(recording.begin(), recording.end()));
        CheckVerdict verdict;
        if (!(text >> verdict.board >> verdict.score) || !text.eof()) return CheckVerdict::Refused("no replay");
        verdict.higherIsBetter = verdict.board == "Survival";
        return verdict;
    }

    static std::vector<std::uint8_t> Recording(const std::string& board, long long score) {
        const std::string text = board + " " + std::to_string(score);
        return {text.begin(), text.end()};
    }
};

}  // namespace board::testing
