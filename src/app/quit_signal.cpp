#include "app/quit_signal.h"

#include <csignal>

namespace app {
namespace {

// Only a flag: nothing else is safe inside a signal handler.
volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) { quitSignalled = 1; }

}  // namespace

void InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignalled() { return quitSignalled != 0; }

}  // namespace app
