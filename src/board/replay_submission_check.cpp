#include "board/replay_submission_check.h"

namespace board {
namespace {

class NoReplayYet final : public SubmissionCheck {
public:
    CheckVerdict Check(std::span<const std::uint8_t>) const override {
        return CheckVerdict::Refused("this server cannot replay recordings yet");
    }
};

}  // namespace

std::unique_ptr<SubmissionCheck> MakeReplaySubmissionCheck(const BoardOptions&, const char*) {
    return std::make_unique<NoReplayYet>();
}

}  // namespace board
