#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/input/input_state.h"

namespace engine {

// What the platform saw this frame besides input.
struct InputPollResult {
    bool quitRequested = false;                // window closed or the system asked to quit
    std::optional<glm::ivec2> resizedTo;       // new window size, in the pixels input reports
};

// Where a frame's input comes from: the SDL event pump or a headless test script.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Feeds everything that arrived since the last call. The caller has already called
    // state.BeginFrame() for this frame.
    virtual InputPollResult Poll(InputState& state) = 0;
};

}  // namespace engine
