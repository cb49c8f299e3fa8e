#pragma once

#include <functional>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/input/input_state.h"

namespace engine::test {

// Feeds queued events into the next frame's input, after the engine's BeginFrame.
class QueuedInput : public InputSource {
public:
    using Event = std::function<void(InputState&)>;

    InputPollResult Poll(InputState& state) override {
        for (const Event& event : pending) event(state);
        pending.clear();
        return {};
    }

    std::vector<Event> pending;
};

}  // namespace engine::test
