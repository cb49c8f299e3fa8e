/*
 * Sends one blocking HTTP request per call to a leaderboard server and hands the status and body
 * to BoardServerAnswer, which turns them into a token, a submission or records. Every request goes
 * through Send, which raises BoardServerError when no answer came; an answer with an error status
 * is still an answer and is left to the reader. Send and Stop share two atomic flags, so another
 * thread can end a request under way and have later ones refused. AddressProblem is a separate
 * check that the constructor does not make.
 */
#include "online/board_server_client.h"

#include <charconv>
#include <chrono>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/storage/base64.h"

namespace {

constexpr std::string_view kScheme = "http://";

// What a request that got no answer came to.
[[noreturn]] void NoAnswer(const std::string& address, httplib::Error error) {
    using Kind = BoardServerError::Kind;
    // A failed read counts as a late answer just as a connection timeout does; every other error
    // is reported as unreachable.
    const bool late = error == httplib::Error::ConnectionTimeout || error == httplib::Error::Read;
    throw BoardServerError(late ? Kind::Timeout : Kind::Unreachable,
                           "the board server " + address + (late ? " did not answer in time" : " cannot be reached") +
                               " (" + httplib::to_string(error) + ")");
}

bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

std::string BoardServerClient::AddressProblem(std::string_view address) {
    const std::string shape = "a board server's address is http://HOST or http://HOST:PORT";
    if (!address.starts_with(kScheme)) return shape + ", not '" + std::string(address) + "'";
    std::string_view rest = address.substr(kScheme.size());
    if (rest.ends_with('/')) rest.remove_suffix(1);
    const std::size_t colon = rest.find(':');
    const std::string_view host = rest.substr(0, colon);
    if (host.empty() || !std::ranges::all_of(host, IsHostCharacter)) {
        return shape + "; '" + std::string(address) + "' has no host name";
    }
    if (colon == std::string_view::npos) return {};
    const std::string_view portText = rest.substr(colon + 1);
    int port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // Comparing `end` with the end of the text refuses "80x", which from_chars would read as 80; a
    // number too large for int comes back as an error.
    if (portText.empty() || error != std::errc{} || end != portText.data() + portText.size() || port < 1 ||
        port > 65535) {
        return shape + "; the port of '" + std::string(address) + "' is not from 1 to 65535";
    }
    return {};
}

// The stored address loses one trailing slash. It is declared before `http`, so it is ready when
// the client is built from it; `this->` picks the member over the parameter of the same name.
BoardServerClient::BoardServerClient(const std::string& address)
    : address(address.ends_with('/') ? address.substr(0, address.size() - 1) : address),
      http(std::make_unique<httplib::Client>(this->address)) {
    http->set_connection_timeout(kConnectSeconds, 0);
    http->set_read_timeout(kAnswerSeconds, 0);
    http->set_write_timeout(kAnswerSeconds, 0);
}

// Defined here because the header only declares httplib::Client, and unique_ptr needs the complete
// type to delete it.
BoardServerClient::~BoardServerClient() = default;

std::string BoardServerClient::Register(const std::string& name) {
    const std::string body = nlohmann::json{{"name", name}}.dump();
    const auto [status, answer] = Send([&] { return http->Post("/v1/players", body, "application/json"); });
    return BoardServerAnswer::ReadRegistration(status, answer);
}

ServerSubmission BoardServerClient::Submit(const std::string& token, const std::string& board, std::int64_t score,
                                           std::span<const std::uint8_t> recording) {
    // The recording is raw bytes, which JSON text cannot hold as they are, so it travels as
    // Base64.
    const std::string body =
        nlohmann::json{{"board", board}, {"score", score}, {"recording", engine::EncodeBase64(recording)}}.dump();
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};
    const auto [status, answer] = Send([&] { return http->Post("/v1/scores", headers, body, "application/json"); });
    return BoardServerAnswer::ReadSubmission(status, answer);
}

std::vector<ServerRecord> BoardServerClient::Top(const std::string& board, int count) {
    const httplib::Params query{{"count", std::to_string(count)}};
    const auto [status, answer] = Send([&] { return http->Get("/v1/boards/" + board + "/top", query, {}); });
    return BoardServerAnswer::ReadPage(status, answer);
}

std::vector<ServerRecord> BoardServerClient::Around(const std::string& board, const std::string& name, int count) {
    // The name goes in as a query parameter, which the library encodes, so a space in it does not
    // break the request line.
    const httplib::Params query{{"player", name}, {"count", std::to_string(count)}};
    const auto [status, answer] = Send([&] { return http->Get("/v1/boards/" + board + "/around", query, {}); });
    return BoardServerAnswer::ReadPage(status, answer);
}

// A request raises `sending` before it reads `stopped`, and Stop raises `stopped` before it reads
// `sending`: either the request sees the stop, or Stop sees the request.
template <class Request>
std::pair<int, std::string> BoardServerClient::Send(Request request) {
    // One flag stands for the request under way, so calls must not overlap: the first to finish
    // would clear it for both.
    sending = true;
    if (stopped) {
        sending = false;
        throw BoardServerError(BoardServerError::Kind::Unreachable,
                               "the request to the board server " + address + " was not sent: the game is closing");
    }
    httplib::Result result = request();
    sending = false;
    // A stop makes the request fail like a network error, so `stopped` is looked at first to give
    // the real cause. An answer that arrived complete is still returned.
    if (!result && stopped) {
        throw BoardServerError(BoardServerError::Kind::Unreachable,
                               "the request to the board server " + address + " was cut short: the game is closing");
    }
    if (!result) NoAnswer(address, result.error());
    return {result->status, std::move(result->body)};
}

// The HTTP client's stop reaches only a request already under way, so it is repeated until the
// one starting is under way too, or over.
void BoardServerClient::Stop() {
    stopped = true;
    while (sending) {
        http->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
