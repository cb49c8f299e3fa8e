/*
 * Turns the HTTP status and body of a leaderboard answer into typed results, or throws
 * BoardServerError. Each reader goes through Accepted, which checks the status, then the body's
 * size and JSON form; the field helpers then check presence, type and range. Nothing is kept
 * between calls, and one bad field rejects the whole answer.
 */
#include "online/board_server_answer.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "online/display_name.h"

namespace BoardServerAnswer {
namespace {

using nlohmann::json;

constexpr std::size_t kLongestReason = 200;
constexpr std::size_t kLongestToken = 128;

// `why` finishes the sentence begun here, as in "is no JSON object". Since this never returns,
// code after a failed check can rely on the check having passed.
[[noreturn]] void Bad(const std::string& why) {
    throw BoardServerError(BoardServerError::Kind::BadAnswer, "the board server's answer " + why);
}

// Text from the server as the log may show it: short, printable, on one line.
std::string Shown(std::string_view text) {
    std::string shown;
    // Works byte by byte, so a two-byte UTF-8 letter shows as two question marks.
    for (const char c : text.substr(0, kLongestReason)) shown += (c >= ' ' && c <= '~') ? c : '?';
    return shown;
}

json Parsed(std::string_view body) {
    if (body.size() > kLongestBody) Bad("is longer than " + std::to_string(kLongestBody) + " bytes");
    // The final false turns parse exceptions off; malformed text comes back as a discarded value
    // and leaves here as a BoardServerError like the other failures.
    json parsed = json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) Bad("is no JSON object");
    return parsed;
}

// A refusal's reason as the server gave it; its body need not be well formed.
[[noreturn]] void Refused(int status, std::string_view body) {
    std::string reason = "no reason given";
    // An overlong body is cut here, not rejected, so the refusal and its status still get through.
    // If the cut breaks the JSON, the default reason stands.
    const std::string_view shown = body.substr(0, std::min(body.size(), kLongestBody));
    const json parsed = json::parse(shown.begin(), shown.end(), nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string()) {
        reason = Shown(parsed["error"].get_ref<const std::string&>());
    }
    throw BoardServerError(BoardServerError::Kind::Refused,
                           "the board server refused (" + std::to_string(status) + "): " + reason, status);
}

// The body of a success; anything else is thrown.
json Accepted(int status, std::string_view body, int expected) {
    if (status != expected) {
        // Only 400 to 599 counts as a refusal. A 302, or a 200 where 201 is expected, is a bad
        // answer.
        if (status >= 400 && status < 600) Refused(status, body);
        Bad("has the status " + std::to_string(status));
    }
    return Parsed(body);
}

// The reference points into `object`, which must outlive it.
const json& Member(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) Bad(std::string("has no '") + name + "'");
    return *found;
}

std::int64_t Whole(const json& object, const char* name, std::int64_t least) {
    const json& value = Member(object, name);
    if (!value.is_number_integer()) Bad(std::string("'") + name + "' is no whole number");
    // Checked before the conversion below, which would turn a value such as 2^63 into a negative
    // number.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max()) {
        Bad(std::string("'") + name + "' is out of range");
    }
    const std::int64_t number = value.get<std::int64_t>();
    if (number < least) Bad(std::string("'") + name + "' is below " + std::to_string(least));
    return number;
}

std::string Text(const json& object, const char* name) {
    const json& value = Member(object, name);
    if (!value.is_string()) Bad(std::string("'") + name + "' is no text");
    return value.get<std::string>();
}

ServerRecord Record(const json& entry) {
    if (!entry.is_object()) Bad("holds a record that is no object");
    // Braces evaluate from left to right, so a bad rank is reported before a bad name or score.
    ServerRecord record{Whole(entry, "rank", 1), Text(entry, "name"), Whole(entry, "score", 0)};
    if (const std::string problem = DisplayName::Problem(record.name); !problem.empty()) {
        Bad("holds a record whose name is no display name (" + problem + ")");
    }
    return record;
}

bool IsTokenCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '.'; }

}  // namespace

std::string ReadRegistration(int status, std::string_view body) {
    const json answer = Accepted(status, body, 201);
    std::string token = Text(answer, "token");
    if (token.empty() || token.size() > kLongestToken || !std::ranges::all_of(token, IsTokenCharacter)) {
        Bad("holds no token");
    }
    return token;
}

ServerSubmission ReadSubmission(int status, std::string_view body) {
    const json answer = Accepted(status, body, 200);
    const json& stored = Member(answer, "stored");
    if (!stored.is_boolean()) Bad("'stored' is neither true nor false");
    return {Text(answer, "board"), stored.get<bool>(), Record(Member(answer, "record"))};
}

std::vector<ServerRecord> ReadPage(int status, std::string_view body) {
    const json answer = Accepted(status, body, 200);
    const json& list = Member(answer, "records");
    if (!list.is_array()) Bad("'records' is no list");
    // Checked before the reserve, so the list's length cannot set the size of the allocation
    // beyond the limit.
    if (list.size() > kMostRecords) Bad("holds more than " + std::to_string(kMostRecords) + " records");
    std::vector<ServerRecord> records;
    records.reserve(list.size());
    for (const json& entry : list) {
        records.push_back(Record(entry));
        // Equal ranks may follow each other: 1, 2, 2, 4 passes, while 1, 3, 2 throws at the third
        // record.
        if (records.size() > 1 && records.back().rank < records[records.size() - 2].rank) Bad("is not in rank order");
    }
    return records;
}

}  // namespace BoardServerAnswer
