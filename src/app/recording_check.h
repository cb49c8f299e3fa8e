#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/replay/recording.h"
#include "game/round/round_state.h"

struct LevelData;

namespace app {

// What replaying a recording in a fresh engine came to: the round state it reached and how its
// round ended. A recording this build cannot replay exactly (another version or build, other
// level data) is not played, and `refusal` names the difference.
struct ReplayResult {
    std::string refusal;
    RoundState round;
    std::optional<RoundOutcome> outcome;
    std::size_t framesPlayed = 0;

    bool Played() const { return refusal.empty(); }
    // The replay ended the round as `claimed` says it ended.
    bool Reached(const RoundOutcome& claimed) const { return outcome && *outcome == claimed; }
};

// Checks a recording by playing it: one engine of its own, headless, as fast as it goes. Calls
// on several threads at once are safe, one recording each (a board server checks many).
ReplayResult ReplayRecording(const Recording& recording, const LevelData& levels);

}  // namespace app
