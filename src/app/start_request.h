#pragma once

#include <optional>
#include <string_view>

#include "ui/round_start_request.h"

namespace app {

// What `--start` asks for: skip the menus and begin a round straight away, or the title sequence.
struct StartRequest {
    RoundMode mode = RoundMode::Survival;
    int challenge = 0;  // 1..kChallengeCount for a challenge
    // Survival on the daily track.
    bool daily = false;
    // The round is the trailer's scripted title sequence.
    bool trailer = false;

    bool operator==(const StartRequest&) const = default;

    // "survival", "daily", "trailer" or "challenge:N"; nullopt for anything else.
    static std::optional<StartRequest> Parse(std::string_view text);
};

}  // namespace app
