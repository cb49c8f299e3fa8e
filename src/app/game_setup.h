#pragma once

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace app {

// Builds the game's scene into a fresh engine; the same for headless and windowed runs.
class GameSetup {
public:
    static void Build(engine::Engine& engine, const AppOptions& options);
};

}  // namespace app
