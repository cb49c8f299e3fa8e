/*
 * Checks request text and turns it into typed requests, giving either a value or a reason that can
 * be shown to the sender. Both body readers first pass through ObjectProblem, which demands
 * exactly the named fields, so they can then index the object freely and check only types and
 * contents.
 */
#include "board/board_request.h"

#include <array>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/storage/base64.h"

namespace board {
namespace {

using nlohmann::json;

// True for empty text, so callers fix the length first.
bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The body as a JSON object holding exactly `fields`, or why it is not.
std::string ObjectProblem(std::string_view body, std::initializer_list<const char*> fields, json& object) {
    // Without exceptions, a parse failure comes back as a discarded value, tested next.
    object = json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded()) return "body is not JSON";
    if (!object.is_object()) return "body is not a JSON object";
    for (const char* field : fields) {
        if (!object.contains(field)) return std::string("missing field '") + field + "'";
    }
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* field : fields) known = known || key == field;
        // Cut to 40 characters so that a huge key does not swell the answer.
        if (!known) return "unknown field '" + key.substr(0, 40) + "'";
    }
    return {};
}

}  // namespace

ReadRequest<RegistrationRequest> ReadRegistration(std::string_view body) {
    json object;
    if (std::string problem = ObjectProblem(body, {"name"}, object); !problem.empty()) return {std::nullopt, problem};
    if (!object["name"].is_string()) return {std::nullopt, "'name' is not a string"};
    return {RegistrationRequest{object["name"].get<std::string>()}, {}};
}

ReadRequest<SubmissionRequest> ReadSubmission(std::string_view body) {
    json object;
    if (std::string problem = ObjectProblem(body, {"board", "score", "recording"}, object); !problem.empty()) {
        return {std::nullopt, problem};
    }
    SubmissionRequest request;
    const json& board = object["board"];
    if (!board.is_string() || !IsBoardNameShape(board.get_ref<const std::string&>())) {
        return {std::nullopt, "'board' is not a board name"};
    }
    request.board = board.get<std::string>();
    const json& score = object["score"];
    // A number written as 3.0 is a floating-point value in JSON parsing here and is refused.
    if (!score.is_number_integer()) return {std::nullopt, "'score' is not a whole number"};
    request.score = score.get<std::int64_t>();
    const json& recording = object["recording"];
    std::optional<std::vector<std::uint8_t>> bytes;
    // Anything but a string leaves bytes unset and so gets the same answer as bad or empty base64.
    if (recording.is_string()) bytes = engine::DecodeBase64(recording.get_ref<const std::string&>());
    if (!bytes || bytes->empty()) return {std::nullopt, "'recording' is not base64 text"};
    request.recording = std::move(*bytes);
    return {std::move(request), {}};
}

std::optional<PlayerToken> ReadBearerToken(std::string_view authorization) {
    constexpr std::string_view kScheme = "Bearer ";
    // The prefix must match exactly, its space included; what follows is left to
    // PlayerToken::Parse.
    if (!authorization.starts_with(kScheme)) return std::nullopt;
    return PlayerToken::Parse(authorization.substr(kScheme.size()));
}

bool IsBoardNameShape(std::string_view name) {
    if (name == "Survival") return true;
    // Nine letters and two digits: Challenge07 gives 7 and passes, while Challenge7 fails on
    // length and Challenge13 on range.
    if (name.starts_with("Challenge") && name.size() == 11 && AllDigits(name.substr(9))) {
        const int number = (name[9] - '0') * 10 + (name[10] - '0');
        return number >= 1 && number <= 12;
    }
    constexpr std::string_view kDaily = "Daily-";
    // The length is settled here, so the fixed positions read below exist. Only the 4-2-2 digit
    // layout is checked, not whether the day exists.
    if (!name.starts_with(kDaily) || name.size() != kDaily.size() + 10) return false;
    const std::string_view date = name.substr(kDaily.size());
    return AllDigits(date.substr(0, 4)) && date[4] == '-' && AllDigits(date.substr(5, 2)) && date[7] == '-' &&
           AllDigits(date.substr(8, 2));
}

}  // namespace board
