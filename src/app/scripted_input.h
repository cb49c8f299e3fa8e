#pragma once

#include <cstddef>
#include <vector>

#include "app/script.h"
#include "engine/input/input_source.h"

namespace engine {
class Engine;
}

namespace app {

// Plays a script into the engine's input. The runner calls BeginFrame with each frame's start
// time (the time before the frame advances); the frame's Poll then applies every input event
// due by then. One-frame presses (key, click, click_object, tap_object, pad_button) release in
// the next frame's Poll. An optional platform source (the SDL event pump of a windowed run) is
// polled first, so a person and a script can play together.
class ScriptedInput final : public engine::InputSource {
public:
    // Touches of tap_object use this finger, out of the way of a script's own ids.
    static constexpr int kTapFingerId = 1000;

    ScriptedInput(engine::Engine& engine, Script script, engine::InputSource* platformInput = nullptr);

    // Returns the dump, screenshot and quit lines due at this frame's start, in script order.
    std::vector<ScriptEvent> BeginFrame(double frameStartTime);

    engine::InputPollResult Poll(engine::InputState& state) override;

private:
    static bool IsDue(const ScriptEvent& event, double frameStartTime);
    void Apply(const ScriptEvent& event, engine::InputState& state);
    void Release(const ScriptEvent& event, engine::InputState& state);
    void PressAtObject(const ScriptEvent& event, engine::InputState& state);

    engine::Engine& engine;
    Script script;
    engine::InputSource* platformInput;
    std::size_t nextEvent = 0;
    std::vector<ScriptEvent> dueInput;
    std::vector<ScriptEvent> pendingReleases;
};

}  // namespace app
