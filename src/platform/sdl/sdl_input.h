#pragma once

#include <memory>

#include "engine/input/input_source.h"

namespace engine {

// Pumps SDL's events into the input state: keyboard, mouse, touch, typed text and game
// controllers (hot-plugged, up to eight, in the order they arrive). SDL_Init with video is
// the window's job; this only starts the game-controller subsystem.
//
// Controller mappings: SDL's built-in database, plus the file named by the environment
// variable SDL_GAMECONTROLLERCONFIG_FILE when it is set.
//
// Touch positions are converted with the state's screen size, so the window code sets it
// once at start; resizes seen here update it.
class SdlInput final : public InputSource {
public:
    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    InputPollResult Poll(InputState& state) override;

    // Motor strengths 0..1; false when the pad is absent or cannot rumble.
    bool Rumble(int pad, float lowFrequency, float highFrequency, int milliseconds);

private:
    struct Devices;
    std::unique_ptr<Devices> devices;
};

}  // namespace engine
