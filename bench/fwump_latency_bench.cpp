#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "../tests/game/round/survival_bot.h"
#include "bench_folder.h"
#include "content/game_scene.h"
#include "engine/core/time.h"
#include "engine/input/input_source.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "platform/headless/headless_device_services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPhases = 60;
constexpr int kFramesWatched = 6;

// Presses Space between two frames, as a player's tap arrives, and lets go a frame later.
class TapSource : public engine::InputSource {
public:
    bool tapBeforeNextFrame = false;

    engine::InputPollResult Poll(engine::InputState& state) override {
        if (releaseNext) state.OnKeyUp(engine::KeyCode::Space);
        releaseNext = tapBeforeNextFrame;
        if (tapBeforeNextFrame) state.OnKeyDown(engine::KeyCode::Space);
        tapBeforeNextFrame = false;
        return {};
    }

private:
    bool releaseNext = false;
};

// Draws nothing; remembers where the character's origin was drawn.
class DrawnPlace : public engine::Renderer {
public:
    glm::vec2 at{0.0f};
    void Draw(engine::DrawList&, const engine::CameraView& view) override { at = LocalToWorld(view).origin; }
};

// One game up to a grown character with the physics steps at `phase` (0 to 1 of a step).
class TapRun {
public:
    TapRun(const LevelData& levels, const std::filesystem::path& folder, float phase) {
        engine.SetDeviceServices(&device);
        engine.SetInputSource(&taps);
        Game(engine).saveManager.SetDataFolder(folder);
        BuildGameScene(engine, levels);
        SurvivalBot bot(engine);
        bot.StartSurvival();
        while (!Ready(bot)) engine.Frame(kFrame);
        engine.Frame(kFrame + phase * engine::Time::kFixedDeltaTime);
        probe = &bot.RoundPlayer()->gameObject().AddComponent<DrawnPlace>();
        Frame();
    }

    void Frame() {
        engine.Frame(kFrame);
        engine.render().BuildDrawList(list);
    }
    glm::vec2 Drawn() const { return probe->at; }

    TapSource taps;

private:
    bool Ready(SurvivalBot& bot) {
        const Player* player = bot.RoundPlayer();
        return Game(engine).round.gameOn && player && !player->playerGrowing && !Game(engine).menu.disableTouch;
    }

    engine::HeadlessDeviceServices device;
    engine::Engine engine{1};
    engine::DrawList list;
    DrawnPlace* probe = nullptr;
};

// Frames from a tap to the first frame whose drawn character shows its push: 1 when the very
// frame that reads the tap draws it moved. Two identical games run side by side, one tapped, at
// 60 phases of the physics steps against the frames. Goal: 1 at every phase.
void BM_FramesFromTapToDrawnPush(benchmark::State& state) {
    const BenchFolder benchFolder("fwump_latency_bench");
    const std::filesystem::path& folder = benchFolder.path;
    const LevelData levels = LoadLevelData(FWUMP_SOURCE_DIR "/data/levels");
    int worst = 0;
    double total = 0.0;
    for (auto _ : state) {
        worst = 0;
        total = 0.0;
        for (int phase = 0; phase < kPhases; ++phase) {
            const float fraction = static_cast<float>(phase) / kPhases;
            auto untouched = std::make_unique<TapRun>(levels, folder, fraction);
            auto tapped = std::make_unique<TapRun>(levels, folder, fraction);
            tapped->taps.tapBeforeNextFrame = true;
            int frames = kFramesWatched + 1;
            for (int frame = 1; frame <= kFramesWatched; ++frame) {
                untouched->Frame();
                tapped->Frame();
                if (tapped->Drawn() != untouched->Drawn()) {
                    frames = frame;
                    break;
                }
            }
            worst = std::max(worst, frames);
            total += frames;
        }
    }
    state.counters["worst_frames_to_show"] = worst;
    state.counters["mean_frames_to_show"] = total / kPhases;
}
BENCHMARK(BM_FramesFromTapToDrawnPush)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
