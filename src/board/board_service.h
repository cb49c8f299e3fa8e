#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "board/board_database.h"
#include "board/rate_limiter.h"
#include "board/submission_check.h"

namespace board {

struct BoardLimits {
    // Of a whole request body; a recording travels as base64 inside it.
    std::size_t requestBytes = std::size_t{1} << 20;
    int submissionsPerMinute = 10;
    int registrationsPerMinute = 10;
    static constexpr int kLongestPage = 100;
};

// An answer to one request: its HTTP status and JSON body.
struct BoardAnswer {
    int status = 200;
    nlohmann::json body;
};

// What the server does, apart from HTTP: registration, submissions and board pages. Safe on
// several threads: checks run side by side, the database is used by one at a time. Every
// request it refuses is logged with its reason; tokens never reach the log.
class BoardService {
public:
    using LogSink = std::function<void(const std::string&)>;

    BoardService(std::unique_ptr<BoardDatabase> database, const SubmissionCheck& check, BoardLimits limits,
                 RateLimiter::Clock clock, LogSink log);

    // `client` names who asked, for the registration limit and the log.
    BoardAnswer Register(std::string_view client, std::string_view body);
    BoardAnswer Submit(std::string_view authorization, std::string_view body);
    // `count` and `player` as the query gave them; empty when it did not.
    BoardAnswer Top(std::string_view board, std::string_view count);
    BoardAnswer Around(std::string_view board, std::string_view player, std::string_view count);
    BoardAnswer Record(std::string_view board, std::string_view player);

    // An error answer, logged: `what` names the request.
    BoardAnswer Refuse(int status, std::string_view what, const std::string& reason);
    void Note(const std::string& line);

    const BoardLimits& Limits() const { return limits; }

private:
    std::optional<RegisteredPlayer> Holder(const PlayerToken& token);
    BoardAnswer Store(const RegisteredPlayer& player, const CheckVerdict& verdict);
    BoardAnswer Page(std::string_view board, const std::vector<BoardRecord>& records);
    std::optional<RegisteredPlayer> PlayerNamed(std::string_view name);

    std::unique_ptr<BoardDatabase> database;
    std::mutex databaseMutex;
    const SubmissionCheck& check;
    BoardLimits limits;
    RateLimiter submissions;
    RateLimiter registrations;
    LogSink log;
    std::mutex logMutex;
};

}  // namespace board
