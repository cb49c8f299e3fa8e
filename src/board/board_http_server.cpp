/*
 * Maps HTTP paths to BoardService calls and writes each BoardAnswer back as JSON. The constructor
 * sets limits and routes, after which Bind must succeed before Serve, which blocks its thread
 * until Stop is called from another. Handlers run on pool threads and share the one service, which
 * must outlive this object because only a reference is kept.
 */
#include "board/board_http_server.h"

#include <chrono>
#include <thread>

#include <httplib.h>

namespace board {
namespace {

constexpr const char* kJson = "application/json";

void Answer(httplib::Response& response, const BoardAnswer& answer) {
    response.status = answer.status;
    // Text from outside that is no UTF-8 is shown replaced, never thrown over.
    response.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJson);
}

// A missing parameter and an empty one look the same to the service.
std::string Param(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string();
}

}  // namespace

BoardHttpServer::BoardHttpServer(BoardService& service, int threads)
    : service(service), server(std::make_unique<httplib::Server>()) {
    // The library calls this when it starts listening and takes ownership of the pool it returns.
    server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server->set_payload_max_length(service.Limits().requestBytes);
    // Seconds, then microseconds: a client that goes silent does not hold a pool thread for good.
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    Route();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the full
// type to delete it.
BoardHttpServer::~BoardHttpServer() = default;

void BoardHttpServer::Route() {
    server->Post("/v1/players", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, service.Register(request.remote_addr, request.body));
    });
    server->Post("/v1/scores", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, service.Submit(request.get_header_value("Authorization"), request.body));
    });
    // The group matches a single path segment, and matches[1] is that board name; matches[0] would
    // be the whole path.
    server->Get(R"(/v1/boards/([^/]+)/top)", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, service.Top(request.matches[1].str(), Param(request, "count")));
    });
    server->Get(R"(/v1/boards/([^/]+)/around)", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, service.Around(request.matches[1].str(), Param(request, "player"), Param(request, "count")));
    });
    server->Get(R"(/v1/boards/([^/]+)/record)", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, service.Record(request.matches[1].str(), Param(request, "player")));
    });
    server->Get("/v1/health", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, {200, {{"status", "ok"}}});
    });
    // What the library refuses by itself (unknown paths, bodies over the limit) gets a reason too.
    const httplib::Server::HandlerWithResponse explainError = [this](const httplib::Request& request,
                                                                     httplib::Response& response) {
        // The library also calls this handler for error statuses set by the routes above. Those
        // already have a body, which must be kept.
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const std::string reason = response.status == 413 ? "request is larger than " +
                                                                std::to_string(service.Limits().requestBytes) + " bytes"
                                   : response.status == 404 ? "no such resource"
                                                            : "the request could not be read";
        Answer(response, service.Refuse(response.status, request.method + " request", reason));
        return httplib::Server::HandlerResponse::Handled;
    };
    server->set_error_handler(explainError);
}

bool BoardHttpServer::Bind(const std::string& host, int wanted) {
    if (wanted == 0) {
        // The library returns the port it chose, or a negative number on failure, so Port is
        // meaningful only after Bind returned true.
        port = server->bind_to_any_port(host);
        return port > 0;
    }
    if (!server->bind_to_port(host, wanted)) return false;
    port = wanted;
    return true;
}

void BoardHttpServer::Serve() { server->listen_after_bind(); }

void BoardHttpServer::Stop() {
    // A stop asked for before Serve began listening would be lost: give it a moment to begin.
    for (int waited = 0; waited < 500 && !server->is_running(); ++waited) {
        // 500 waits of 10 ms bound the delay to about five seconds if serving does not begin.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    server->stop();
}

}  // namespace board
