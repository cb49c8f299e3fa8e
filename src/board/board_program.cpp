/*
 * Runs the server from command line to exit status. The main thread builds the check, database,
 * service and HTTP server in that order, hands serving to a second thread and then sleeps in
 * sigwait until a stop signal comes. Failures while starting return 1.
 */
#include "board/board_program.h"

#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>

#include <pthread.h>

#include "board/board_command_line.h"
#include "board/board_http_server.h"
#include "board/replay_submission_check.h"

namespace board {
namespace {

// SIGINT and SIGTERM are taken by sigwait on the main thread alone: blocked before any other
// thread starts, so none of them is interrupted.
sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

void LogLine(const std::string& line) {
    // One mutex for all callers, so lines logged from different threads do not mix.
    static std::mutex stderrMutex;
    const std::lock_guard lock(stderrMutex);
    std::cerr << line << std::endl;
}

}  // namespace

int RunBoardProgram(int argc, const char* const* argv) {
    const BoardCommandLine parsed = ParseBoardCommandLine(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    const BoardOptions& options = *parsed.options;
    const sigset_t signals = StopSignals();
    // New threads inherit the mask, so this must come before anything below that may start one.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    std::unique_ptr<SubmissionCheck> check;
    std::unique_ptr<BoardDatabase> database;
    try {
        check = MakeReplaySubmissionCheck(options);
        database = std::make_unique<BoardDatabase>(options.database.string());
    } catch (const std::exception& error) {
        std::cerr << "fwump-board: " << error.what() << "\n";
        return 1;
    }
    BoardService service(std::move(database), *check, options.limits, SteadySeconds, LogLine);
    BoardHttpServer server(service, options.threads);
    if (!server.Bind(options.host, options.port)) {
        std::cerr << "fwump-board: cannot listen on " << options.host << ":" << options.port << "\n";
        return 1;
    }
    // Port() rather than options.port, which is 0 when any free port was asked for.
    service.Note("listening on http://" + options.host + ":" + std::to_string(server.Port()) + " with " +
                 std::to_string(options.threads) + " threads, database " + options.database.string());
    std::thread serving([&server] { server.Serve(); });
    int signal = 0;
    sigwait(&signals, &signal);
    service.Note("stopping on signal " + std::to_string(signal));
    // Must come before join, since Serve returns only once the server is stopped.
    server.Stop();
    serving.join();
    return 0;
}

}  // namespace board
