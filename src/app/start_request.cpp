/*
 * Turns the text of a start option into a StartRequest, matching the fixed words whole and letting
 * a challenge through only with a number in range, so callers need not check it again.
 */
#include "app/start_request.h"

#include <charconv>

#include "save/saved_data.h"

namespace app {

std::optional<StartRequest> StartRequest::Parse(std::string_view text) {
    if (text == "survival") return StartRequest{RoundMode::Survival, 0};
    if (text == "daily") return StartRequest{.mode = RoundMode::Survival, .daily = true};
    if (text == "trailer") return StartRequest{.mode = RoundMode::Survival, .trailer = true};

    constexpr std::string_view kChallengePrefix = "challenge:";
    if (!text.starts_with(kChallengePrefix)) return std::nullopt;
    const std::string_view digits = text.substr(kChallengePrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Parsing stops without an error at the first non-digit, so "3x" is caught by the end check; a
    // number too big for int sets the error.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (number < 1 || number > kChallengeCount) return std::nullopt;
    return StartRequest{RoundMode::Challenge, number};
}

}  // namespace app
