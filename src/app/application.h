#pragma once

#include "app/command_line.h"

namespace app {

// The whole program behind main(): reads the command line, loads the script and starts the
// headless or the windowed runner. Returns the exit status: 0, 1 when a result could not be
// written, no window opened or the data folder is unusable, 2 for a bad command line or
// script (before anything runs).
class Application {
public:
    static constexpr int kCannotStart = 1;

    static int Run(int argc, const char* const* argv);
    static int Run(const AppOptions& options);
};

}  // namespace app
