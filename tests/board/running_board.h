#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "board/board_http_server.h"
#include "board/board_service.h"

namespace board::testing {

// A board server answering on a free loopback port for the length of a test, over a database
// in memory; what it logs is dropped.
class RunningBoard {
public:
    RunningBoard(const SubmissionCheck& check, BoardLimits limits, int threads = 4)
        : service(std::make_unique<BoardDatabase>(":memory:"), check, limits, SteadySeconds,
                  [](const std::string&) {}),
          server(service, threads) {
        if (!server.Bind("127.0.0.1", 0)) throw std::runtime_error("no free port");
        serving = std::thread([this] { server.Serve(); });
    }
    ~RunningBoard() {
        server.Stop();
        serving.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(server.Port()); }
    httplib::Client Client() const {
        httplib::Client client(Url());
        client.set_read_timeout(30, 0);
        return client;
    }

    BoardService service;

private:
    BoardHttpServer server;
    std::thread serving;
};

}  // namespace board::testing
