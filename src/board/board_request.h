#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/player_token.h"

namespace board {

// The bodies a client sends, read from JSON (docs/board-protocol.md). Every reader refuses what
// does not fit exactly, naming the first thing wrong; it never throws.
struct RegistrationRequest {
    std::string name;
};

struct SubmissionRequest {
    std::string board;
    // In the board's units, as the game posts it.
    std::int64_t score = 0;
    std::vector<std::uint8_t> recording;
};

template <class Request>
struct ReadRequest {
    std::optional<Request> request;
    std::string error;
};

ReadRequest<RegistrationRequest> ReadRegistration(std::string_view body);
ReadRequest<SubmissionRequest> ReadSubmission(std::string_view body);
// "Bearer <token>", as the Authorization header carries it.
std::optional<PlayerToken> ReadBearerToken(std::string_view authorization);

// "Survival", "Challenge01" to "Challenge12", "Daily-YYYY-MM-DD": what the shape of a board's
// name allows (whether a daily board's date is a real day is the check's to say).
bool IsBoardNameShape(std::string_view name);

}  // namespace board
