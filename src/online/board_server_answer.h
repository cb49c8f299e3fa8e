#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Why the leaderboard server did not do what was asked, in words fit for the log: it could not
// be reached, did not answer in time, refused (with its status and reason), or answered with
// something that is no answer of its protocol.
class BoardServerError : public std::runtime_error {
public:
    enum class Kind { Unreachable, Timeout, Refused, BadAnswer };

    BoardServerError(Kind kind, const std::string& what, int status = 0)
        : std::runtime_error(what), kind(kind), status(status) {}

    const Kind kind;
    // The HTTP status of a refusal, else 0.
    const int status;
};

// One record of a server's board.
struct ServerRecord {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t score = 0;

    bool operator==(const ServerRecord&) const = default;
};

// What a submission came to: whether the score is now the one the board holds for the player.
struct ServerSubmission {
    std::string board;
    bool stored = false;
    ServerRecord record;
};

// The server's answers (docs/board-protocol.md) are outside input: each reader takes the HTTP
// status and body as they came and throws BoardServerError for anything but a well-formed answer
// of its kind. A refusal carries the server's own reason, shortened to one printable line.
namespace BoardServerAnswer {

inline constexpr std::size_t kLongestBody = std::size_t{1} << 20;
inline constexpr std::size_t kMostRecords = 100;

// The token a registration gave.
std::string ReadRegistration(int status, std::string_view body);
ServerSubmission ReadSubmission(int status, std::string_view body);
// A page of records, best first.
std::vector<ServerRecord> ReadPage(int status, std::string_view body);

}  // namespace BoardServerAnswer
