#pragma once

#include <optional>
#include <string_view>

#include "ui/round_start_request.h"

namespace app {

// What `--start` asks for: skip the menus and begin a round straight away.
struct StartRequest {
    RoundMode mode = RoundMode::Survival;
    int challenge = 0;  // 1..kChallengeCount for a challenge

    bool operator==(const StartRequest&) const = default;

    // "survival" or "challenge:N"; nullopt for anything else.
    static std::optional<StartRequest> Parse(std::string_view text);
};

}  // namespace app
