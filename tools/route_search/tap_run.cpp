#include "tap_run.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/script.h"
#include "app/scripted_input.h"
#include "app/start_round_on_launch.h"
#include "content/game_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "game/game_context.h"
#include "game/round/player.h"
#include "platform/headless/headless_device_services.h"

namespace {

app::Script ParsedScript(const std::string& text) {
    app::ScriptParseResult parsed = app::Script::Parse(text);
    if (!parsed.script) throw std::logic_error("tap script does not parse: " + parsed.error);
    return std::move(*parsed.script);
}

// Watches one round frame by frame and keeps what the report needs.
class RoundWatch {
public:
    RoundWatch(engine::Engine& engine, const RoundSetup& setup) : engine(engine), setup(setup) {}

    void AfterFrame(int frame, RunReport& report) {
        GameContext& game = Game(engine);
        report.frames = frame + 1;
        if (const Player* player = RoundPlayer()) {
            const glm::vec3 at = player->gameObject().transform.Position();
            report.position = {at.x, at.y};
            // Taps while growing in, or while touch is locked, are dropped.
            if (report.firstTapFrame < 0 && !player->playerGrowing && !game.menu.disableTouch) {
                report.firstTapFrame = frame + 1;
            }
        }
        roundSeen = roundSeen || game.round.gameOn;
        report.time = game.round.currentRoundTime;
        if (Won(game, report)) {
            report.end = RunEnd::Won;
        } else if (roundSeen && !game.round.gameOn) {
            report.end = RunEnd::Dead;
        }
    }

private:
    bool Won(GameContext& game, RunReport& report) const {
        if (setup.start.mode == RoundMode::Survival) {
            return game.round.gameOn && report.position.y >= setup.survivalHeight;
        }
        // The round's own flag is cleared as soon as the time is stored; the unlock stays, and the
        // saved data starts as on a first launch, with every character locked.
        if (*game.save.CharacterUnlock(setup.start.challenge) == 0) return false;
        report.time = *game.save.ChallengeBestTime(setup.start.challenge);
        return true;
    }

    const Player* RoundPlayer() const {
        engine::GameObject* object = engine.scene().FindWithTag("Player");
        return object ? object->GetComponent<Player>() : nullptr;
    }

    engine::Engine& engine;
    const RoundSetup& setup;
    bool roundSeen = false;
};

}  // namespace

RunReport PlayTaps(const RoundSetup& setup, std::span<const int> tapFrames, int frameLimit) {
    // Set up as the headless runner does, except that no data folder is given: the saved data
    // starts as on a first launch, which a fresh data folder also gives, and nothing is written.
    engine::HeadlessDeviceServices device;
    engine::Engine engine(setup.seed);
    engine.SetDeviceServices(&device);
    const glm::vec2 screen = engine.render().ScreenSize();
    engine.input().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Game(engine).flavour = PlatformFlavour::Desktop;
    BuildGameScene(engine, *setup.levels);
    engine.scene().CreateObject("Start From Command Line").AddComponent<app::StartRoundOnLaunch>(setup.start);
    app::ScriptedInput input(engine, ParsedScript(TapScript(tapFrames, setup.frameTime)));
    engine.SetInputSource(&input);

    RunReport report;
    RoundWatch watch(engine, setup);
    double frameStart = 0.0;
    for (int frame = 0; frame < frameLimit && report.end == RunEnd::Playing; ++frame) {
        input.BeginFrame(frameStart);
        engine.Frame(static_cast<float>(setup.frameTime));
        frameStart += setup.frameTime;
        watch.AfterFrame(frame, report);
    }
    return report;
}

std::string TapScript(std::span<const int> tapFrames, double frameTime) {
    if (frameTime < kFinestTapFrameTime) throw std::invalid_argument("frame time too short for tap times");
    std::string text;
    for (const int frame : tapFrames) {
        // Rounded down, never below the previous frame's start: the runner applies an event in
        // the first frame whose start time reaches it.
        char line[64];
        std::snprintf(line, sizeof line, "%.4f key space\n", std::floor(frame * frameTime * 1e4) / 1e4);
        text += line;
    }
    return text;
}
