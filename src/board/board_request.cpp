#include "board/board_request.h"

#include <array>
#include <initializer_list>

#include <nlohmann/json.hpp>

namespace board {
namespace {

using nlohmann::json;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool AllDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The body as a JSON object holding exactly `fields`, or why it is not.
std::string ObjectProblem(std::string_view body, std::initializer_list<const char*> fields, json& object) {
    object = json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (object.is_discarded()) return "body is not JSON";
    if (!object.is_object()) return "body is not a JSON object";
    for (const char* field : fields) {
        if (!object.contains(field)) return std::string("missing field '") + field + "'";
    }
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* field : fields) known = known || key == field;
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
    if (!score.is_number_integer()) return {std::nullopt, "'score' is not a whole number"};
    request.score = score.get<std::int64_t>();
    const json& recording = object["recording"];
    std::optional<std::vector<std::uint8_t>> bytes;
    if (recording.is_string()) bytes = DecodeBase64(recording.get_ref<const std::string&>());
    if (!bytes || bytes->empty()) return {std::nullopt, "'recording' is not base64 text"};
    request.recording = std::move(*bytes);
    return {std::move(request), {}};
}

std::optional<PlayerToken> ReadBearerToken(std::string_view authorization) {
    constexpr std::string_view kScheme = "Bearer ";
    if (!authorization.starts_with(kScheme)) return std::nullopt;
    return PlayerToken::Parse(authorization.substr(kScheme.size()));
}

bool IsBoardNameShape(std::string_view name) {
    if (name == "Survival") return true;
    if (name.starts_with("Challenge") && name.size() == 11 && AllDigits(name.substr(9))) {
        const int number = (name[9] - '0') * 10 + (name[10] - '0');
        return number >= 1 && number <= 12;
    }
    constexpr std::string_view kDaily = "Daily-";
    if (!name.starts_with(kDaily) || name.size() != kDaily.size() + 10) return false;
    const std::string_view date = name.substr(kDaily.size());
    return AllDigits(date.substr(0, 4)) && date[4] == '-' && AllDigits(date.substr(5, 2)) && date[7] == '-' &&
           AllDigits(date.substr(8, 2));
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        const int padding = last ? (text[at + 3] == '=') + (text[at + 2] == '=' && text[at + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (int i = 0; i < 4; ++i) {
            const int value = i >= 4 - padding ? 0 : Base64Value(text[at + i]);
            if (value < 0) return std::nullopt;
            group = group << 6 | static_cast<std::uint32_t>(value);
        }
        // The bits a padded group leaves over must be zero, so each text has one meaning.
        if ((padding == 2 && (group & 0xffff) != 0) || (padding == 1 && (group & 0xff) != 0)) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
    }
    return bytes;
}

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t left = bytes.size() - at;
        std::uint32_t group = std::uint32_t{bytes[at]} << 16;
        if (left > 1) group |= std::uint32_t{bytes[at + 1]} << 8;
        if (left > 2) group |= bytes[at + 2];
        text += kAlphabet[group >> 18 & 63];
        text += kAlphabet[group >> 12 & 63];
        text += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

}  // namespace board
