#include "game/replay/replay_input.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/game_context.h"

ReplayInput::ReplayInput(engine::Engine& engine, const Recording& recording, engine::InputSource* platformInput)
    : engine(engine), recording(recording), platformInput(platformInput), screenSize(recording.header.screenSize) {}

bool ReplayInput::CheckRoundBegan() {
    if (!roundBegan) roundBegan = Game(engine).round.gameOn;
    return roundBegan;
}

std::optional<float> ReplayInput::NextFrameTime() {
    if (CheckRoundBegan()) {
        if (next >= recording.frames.size()) return std::nullopt;
        return recording.frames[next].frameTime;
    }
    if (leadInFrames++ >= kMostLeadInFrames) return std::nullopt;
    return kLeadInFrameTime;
}

engine::InputPollResult ReplayInput::Poll(engine::InputState& state) {
    engine::InputPollResult result;
    if (platformInput) {
        viewerInput.BeginFrame();
        result = platformInput->Poll(viewerInput);
        WatchViewer();
    }
    if (roundBegan && next < recording.frames.size()) {
        if (next == 0) ResumeWhereTheRoundBegan(state);
        ApplyFrame(recording.frames[next++], state);
    }
    // The screen the round saw, whatever size the window has now.
    engine.render().SetScreenSize(screenSize.x, screenSize.y);
    return result;
}

// The input, the control signals, the tutorial and the saved data as the frame the round began in
// left them: they carry over from before the round, which the replay did not play as it was played
// (its own launch, for one, counted itself in the saved data).
void ReplayInput::ResumeWhereTheRoundBegan(engine::InputState& state) {
    state.Restore(recording.header.input);
    state.BeginFrame();
    GameContext& game = Game(engine);
    game.controls = recording.header.controls;
    game.tutorial = recording.header.tutorial;
    game.save = recording.header.saved;
}

void ReplayInput::ApplyFrame(const RecordedFrame& frame, engine::InputState& state) {
    if (frame.screenSize) screenSize = *frame.screenSize;
    for (const engine::InputEvent& event : frame.input) engine::Apply(event, state);
}

void ReplayInput::WatchViewer() {
    const engine::InputState& in = viewerInput;
    const bool pressed = in.GetKeyDown(engine::KeyCode::Escape) || in.GetKeyDown(engine::KeyCode::Space) ||
                         in.GetKeyDown(engine::KeyCode::Return) || in.GetMouseButtonDown(0) ||
                         in.GetButtonDown("A Button") || in.GetButtonDown("B Button") ||
                         (in.TouchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began);
    if (pressed) viewerStopped = true;
}
