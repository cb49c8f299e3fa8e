#pragma once

#include "app/command_line.h"

namespace app {

// The whole program behind main(): reads the command line, loads the script and starts the
// headless or the windowed runner. Returns the exit status: 0, 1 when a result could not be
// written or no window opened, 2 for a bad command line or script (before anything runs).
class Application {
public:
    static int Run(int argc, const char* const* argv);
    static int Run(const AppOptions& options);
};

}  // namespace app
