#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/board_server_answer.h"

namespace httplib {
class Client;
}

// The game's side of the leaderboard server's protocol (docs/board-protocol.md). Every call waits
// for its answer, so only the online services' worker makes them; each throws BoardServerError
// when the server cannot be reached, does not answer in time, refuses, or answers with nonsense.
// The token goes only into the Authorization header, never into a message. A closing game stops
// the client: the request under way is cut short and every later one fails at once.
class BoardServerClient {
public:
    static constexpr int kConnectSeconds = 3;
    static constexpr int kAnswerSeconds = 10;

    // Why `address` is no address of a server ("http://HOST" or "http://HOST:PORT"); empty when
    // it is one.
    static std::string AddressProblem(std::string_view address);

    explicit BoardServerClient(const std::string& address);
    ~BoardServerClient();
    BoardServerClient(const BoardServerClient&) = delete;
    BoardServerClient& operator=(const BoardServerClient&) = delete;

    const std::string& Address() const { return address; }

    // The token of a newly registered display name.
    std::string Register(const std::string& name);
    ServerSubmission Submit(const std::string& token, const std::string& board, std::int64_t score,
                            std::span<const std::uint8_t> recording);
    std::vector<ServerRecord> Top(const std::string& board, int count);
    std::vector<ServerRecord> Around(const std::string& board, const std::string& name, int count);

    // From any thread; returns once no request is under way.
    void Stop();

private:
    template <class Request>
    std::pair<int, std::string> Send(Request request);

    std::string address;
    std::unique_ptr<httplib::Client> http;
    std::atomic<bool> stopped = false;
    std::atomic<bool> sending = false;
};
