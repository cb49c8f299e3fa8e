#pragma once

#include <memory>
#include <string>

#include "board/board_service.h"

namespace httplib {
class Server;
}

namespace board {

// The service over HTTP (docs/board-protocol.md): requests are answered on a pool of `threads`,
// so that several submissions are checked at once; bodies over the request limit are refused
// before they are read whole.
class BoardHttpServer {
public:
    BoardHttpServer(BoardService& service, int threads);
    ~BoardHttpServer();
    BoardHttpServer(const BoardHttpServer&) = delete;
    BoardHttpServer& operator=(const BoardHttpServer&) = delete;

    // Port 0 takes any free one. False when the address cannot be bound.
    bool Bind(const std::string& host, int port);
    int Port() const { return port; }
    // Answers requests until Stop is called from another thread.
    void Serve();
    void Stop();

private:
    void Route();

    BoardService& service;
    std::unique_ptr<httplib::Server> server;
    int port = 0;
};

}  // namespace board
