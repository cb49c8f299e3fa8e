/*
 * Plays a script in two steps a frame. BeginFrame takes the events that have come due from the
 * script: runner commands go back to the caller, input waits in dueInput. Poll then ends the
 * presses that the previous Poll left in pendingReleases and applies what waits, which may queue
 * new releases. BeginFrame has to come before the same frame's Poll, or its input arrives a frame
 * late.
 */
#include "app/scripted_input.h"

#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace app {
namespace {

constexpr int kPrimaryMouseButton = 0;
constexpr int kGamepadOne = 0;
// Frame start times are sums of the frame time; this keeps 30 x (1/60) from falling short of 0.5.
constexpr double kTimeTolerance = 1e-9;

// Spells the command as a script does, for the warning in PressAtObject. Anything but ClickObject
// comes out as tap_object, so it suits these two commands alone.
std::string CommandName(const ScriptEvent& event) {
    return event.command == ScriptCommand::ClickObject ? "click_object" : "tap_object";
}

}  // namespace

// Neither the engine nor the platform source is owned, so both must outlive this object.
ScriptedInput::ScriptedInput(engine::Engine& engine, Script script, engine::InputSource* platformInput)
    : engine(engine), script(std::move(script)), platformInput(platformInput) {}

bool ScriptedInput::IsDue(const ScriptEvent& event, double frameStartTime) {
    return event.seconds <= frameStartTime + kTimeTolerance;
}

// Stops at the first event that is not due, which relies on script times never decreasing. A long
// frame catches up in one go: with frames starting at 0 and 0.1, events at 0.02, 0.05 and 0.1 all
// come due in the second, in script order.
std::vector<ScriptEvent> ScriptedInput::BeginFrame(double frameStartTime) {
    std::vector<ScriptEvent> runnerCommands;
    const auto& events = script.Events();
    for (; nextEvent < events.size() && IsDue(events[nextEvent], frameStartTime); ++nextEvent) {
        const ScriptEvent& event = events[nextEvent];
        (event.IsRunnerCommand() ? runnerCommands : dueInput).push_back(event);
    }
    return runnerCommands;
}

engine::InputPollResult ScriptedInput::Poll(engine::InputState& state) {
    engine::InputPollResult result;
    // The result is the platform's alone, or a default one without a platform source; script
    // events do not change it.
    if (platformInput) result = platformInput->Poll(state);
    std::vector<ScriptEvent> releases;
    // Emptied before anything is applied, so presses queued below stay down until the next Poll.
    // Releases go first: the same key line due in two frames running gives up, then down, in the
    // second; the other way round the new press would end at once.
    releases.swap(pendingReleases);
    for (const ScriptEvent& event : releases) Release(event, state);
    std::vector<ScriptEvent> due;
    due.swap(dueInput);
    for (const ScriptEvent& event : due) Apply(event, state);
    return result;
}

void ScriptedInput::Apply(const ScriptEvent& event, engine::InputState& state) {
    switch (event.command) {
        case ScriptCommand::KeyDown: state.OnKeyDown(event.key); break;
        case ScriptCommand::KeyUp: state.OnKeyUp(event.key); break;
        case ScriptCommand::Key:
            state.OnKeyDown(event.key);
            pendingReleases.push_back(event);
            break;
        case ScriptCommand::MouseMove: state.OnMouseMove(event.position.x, event.position.y); break;
        case ScriptCommand::MouseDown: state.OnMouseButton(kPrimaryMouseButton, true); break;
        case ScriptCommand::MouseUp: state.OnMouseButton(kPrimaryMouseButton, false); break;
        case ScriptCommand::Click:
            state.OnMouseMove(event.position.x, event.position.y);
            state.OnMouseButton(kPrimaryMouseButton, true);
            pendingReleases.push_back(event);
            break;
        case ScriptCommand::ClickObject:
        case ScriptCommand::TapObject: PressAtObject(event, state); break;
        case ScriptCommand::TouchBegin: state.OnTouchBegin(event.touchId, event.position.x, event.position.y); break;
        case ScriptCommand::TouchMove: state.OnTouchMove(event.touchId, event.position.x, event.position.y); break;
        case ScriptCommand::TouchEnd: state.OnTouchEnd(event.touchId); break;
        case ScriptCommand::PadConnect: state.OnGamepadConnected(kGamepadOne, true); break;
        case ScriptCommand::PadDisconnect: state.OnGamepadConnected(kGamepadOne, false); break;
        case ScriptCommand::PadButton:
            state.OnGamepadButton(kGamepadOne, event.button, true);
            pendingReleases.push_back(event);
            break;
        case ScriptCommand::PadButtonDown: state.OnGamepadButton(kGamepadOne, event.button, true); break;
        case ScriptCommand::PadButtonUp: state.OnGamepadButton(kGamepadOne, event.button, false); break;
        case ScriptCommand::PadAxis: state.OnGamepadAxis(kGamepadOne, event.axis, event.value); break;
        case ScriptCommand::Text: state.OnText(event.text); break;
        case ScriptCommand::FocusLost: state.OnFocusChanged(false); break;
        case ScriptCommand::FocusGained: state.OnFocusChanged(true); break;
        // BeginFrame hands these to its caller instead of queueing them, so they have nothing to
        // do here.
        case ScriptCommand::Dump:
        case ScriptCommand::Screenshot:
        case ScriptCommand::Quit: break;
    }
}

// Covers the commands that put themselves in pendingReleases. Another one queued there needs its
// own case here, or it stays pressed.
void ScriptedInput::Release(const ScriptEvent& event, engine::InputState& state) {
    switch (event.command) {
        case ScriptCommand::Key: state.OnKeyUp(event.key); break;
        case ScriptCommand::Click:
        case ScriptCommand::ClickObject: state.OnMouseButton(kPrimaryMouseButton, false); break;
        case ScriptCommand::TapObject: state.OnTouchEnd(kTapFingerId); break;
        case ScriptCommand::PadButton: state.OnGamepadButton(kGamepadOne, event.button, false); break;
        default: break;
    }
}

// The object's name cannot be checked before the run: objects come and go while it plays.
void ScriptedInput::PressAtObject(const ScriptEvent& event, engine::InputState& state) {
    const engine::GameObject* object = engine.scene().Find(event.text);
    const engine::Camera* camera = engine.render().MainCamera();
    // When both are missing, the warning names the object. Returning here also skips the queueing
    // below, so a press that did not happen gets no release.
    if (!object || !camera) {
        engine::Log::Warning("script line " + std::to_string(event.line) + ": " + CommandName(event) + " '" +
                             event.text + "' does nothing: " + (object ? "no camera" : "no active object of that name"));
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(object->transform.Position());
    if (event.command == ScriptCommand::ClickObject) {
        state.OnMouseMove(screen.x, screen.y);
        state.OnMouseButton(kPrimaryMouseButton, true);
    } else {
        state.OnTouchBegin(kTapFingerId, screen.x, screen.y);
    }
    pendingReleases.push_back(event);
}

}  // namespace app
