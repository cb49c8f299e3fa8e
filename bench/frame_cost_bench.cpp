#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bench_options.h"
#include "engine/render/draw_backend.h"
#include "engine/render/render_system.h"
#include "platform/sdl/sdl_platform.h"
#include "survival_round.h"

namespace {

constexpr int kWarmUpFrames = 600;
constexpr int kTimedFrames = 3000;
constexpr float kFrame = 1.0f / 60.0f;

// CPU time of this thread: a frame's own work, without the waits of the disk or the scheduler.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Allocations over the timed frames of steady play: frames past the first seconds of a round
// (when the retry is saved and the start's effects come out) that made and removed no object and
// follow a frame that made none either (building pieces, spawning hazards and their first frame,
// when they start, allocate by nature). Steady frames should allocate nothing.
class SteadyAllocations {
public:
    explicit SteadyAllocations(engine::Engine& engine) : engine(engine), shape(Shape()) {}

    void BeforeFrame() {
        const SceneShape now = Shape();
        followsSteadyFrame = now == shape;
        shape = now;
        allocationsBefore = AllocationCount();
    }
    void AfterFrame() {
        if (!followsSteadyFrame || !InSteadyPlay() || Shape() != shape) return;
        ++steadyFrames;
        const uint64_t made = AllocationCount() - allocationsBefore;
        allocations += made;
        if (made > 0) ++framesThatAllocated;
    }
    void Report(benchmark::State& state) const {
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["steady_frames_that_allocated"] = static_cast<double>(framesThatAllocated);
        state.counters["allocations_per_steady_frame"] =
            steadyFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0.0;
    }

private:
    static constexpr float kSettingUpSeconds = 1.0f;

    struct SceneShape {
        size_t objects = 0;
        uint64_t newest = 0;
        bool operator==(const SceneShape&) const = default;
    };
    SceneShape Shape() const {
        const auto& objects = engine.scene().Objects();
        return {objects.size(), objects.empty() ? 0 : objects.back()->Sequence()};
    }
    bool InSteadyPlay() const {
        const RoundState& round = Game(engine).round;
        return round.gameOn && round.currentRoundTime > kSettingUpSeconds;
    }

    engine::Engine& engine;
    SceneShape shape;
    bool followsSteadyFrame = false;
    uint64_t allocationsBefore = 0;
    uint64_t steadyFrames = 0;
    uint64_t framesThatAllocated = 0;
    uint64_t allocations = 0;
};

// Microseconds of one frame of an engine with nothing in it: the yardstick the survival frame is
// measured against, so that the ratio holds on faster and slower machines alike.
double BareEngineFrameMicroseconds() {
    constexpr int kFrames = 200000;
    engine::Engine bare;
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < kFrames; ++i) bare.Frame(kFrame);
    return (ThreadCpuSeconds() - start) * 1e6 / kFrames;
}

// The headless survival frame at difficulty 60 with hazards. Goal: at most half of what it was
// before frame caching (ratio_to_bare_frame 89, 30.6 us per frame on the machine it was measured on).
void BM_HeadlessSurvivalFrameAtDifficulty60(benchmark::State& state) {
    double seconds = 0.0;
    for (auto _ : state) {
        SurvivalRound round("fwump_headless_frame_bench");
        round.Start();
        for (int i = 0; i < kWarmUpFrames; ++i) round.Step();
        SteadyAllocations allocations(round.Engine());
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < kTimedFrames; ++i) {
            allocations.BeforeFrame();
            round.Step();
            allocations.AfterFrame();
        }
        seconds = ThreadCpuSeconds() - start;
        allocations.Report(state);
    }
    const double frameMicroseconds = seconds * 1e6 / kTimedFrames;
    const double bare = BareEngineFrameMicroseconds();
    state.counters["us_per_frame"] = frameMicroseconds;
    state.counters["bare_engine_frame_us"] = bare;
    state.counters["ratio_to_bare_frame"] = frameMicroseconds / bare;
}
BENCHMARK(BM_HeadlessSurvivalFrameAtDifficulty60)->Iterations(1)->Unit(benchmark::kMillisecond);

// Hands the frame to the real backend and keeps the time spent showing it apart.
class ShowTimingBackend : public engine::DrawBackend {
public:
    struct Totals {
        double drawSeconds = 0.0;
        double showSeconds = 0.0;
        double vertices = 0.0;
        double items = 0.0;
    };

    explicit ShowTimingBackend(engine::DrawBackend& inner) : inner(inner) {}

    void Draw(const engine::DrawList& list) override {
        const double start = ThreadCpuSeconds();
        inner.Draw(list);
        totals.drawSeconds += ThreadCpuSeconds() - start;
        for (const engine::DrawItem& item : list.Items()) totals.vertices += item.count;
        totals.items += static_cast<double>(list.Items().size());
    }
    void Show() override {
        const double start = ThreadCpuSeconds();
        inner.Show();
        totals.showSeconds += ThreadCpuSeconds() - start;
    }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        return inner.SaveScreenshot(path, error);
    }
    glm::ivec2 OutputSize() const override { return inner.OutputSize(); }

    // Sums since the last Reset.
    Totals totals;
    void Reset() { totals = {}; }

private:
    engine::DrawBackend& inner;
};

// The same round drawn by the SDL renderer of an offscreen window (1280x720, in software): the
// frame's CPU up to the present, which is the display's business. Goal: at most 100 us. The
// warm-up runs headless (drawing changes nothing of the game) and the drawing settles for a
// second before the timing; the short run times a tenth of the frames.
void BM_WindowedSurvivalFrameAtDifficulty60(benchmark::State& state) {
    constexpr int kSettleFrames = 60;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    engine::SdlPlatform::Options options;
    options.window.vSync = false;
    const auto platform = engine::SdlPlatform::Open(options, error);
    if (!platform) {
        state.SkipWithError(("no offscreen window: " + error).c_str());
        return;
    }
    const int timedFrames = ShortRun() ? kTimedFrames / 10 : kTimedFrames;
    ShowTimingBackend backend(platform->Backend());
    for (auto _ : state) {
        SurvivalRound round("fwump_windowed_frame_bench");
        round.Start();
        for (int i = 0; i < kWarmUpFrames; ++i) round.Step();
        round.Engine().render().SetBackend(&backend);
        for (int i = 0; i < kSettleFrames; ++i) round.Step();
        SteadyAllocations allocations(round.Engine());
        backend.Reset();
        std::vector<double> frameSeconds;
        frameSeconds.reserve(static_cast<size_t>(timedFrames));
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < timedFrames; ++i) {
            const double frameStart = ThreadCpuSeconds();
            const double showBefore = backend.totals.showSeconds;
            allocations.BeforeFrame();
            round.Step();
            allocations.AfterFrame();
            frameSeconds.push_back(ThreadCpuSeconds() - frameStart - (backend.totals.showSeconds - showBefore));
        }
        const double seconds = ThreadCpuSeconds() - start;
        const ShowTimingBackend::Totals& totals = backend.totals;
        state.counters["us_per_frame_without_present"] = (seconds - totals.showSeconds) * 1e6 / timedFrames;
        // Half the frames take less: a label drawn again now and then weighs on the mean alone.
        std::ranges::nth_element(frameSeconds, frameSeconds.begin() + timedFrames / 2);
        state.counters["median_us_without_present"] = frameSeconds[static_cast<size_t>(timedFrames / 2)] * 1e6;
        state.counters["present_us"] = totals.showSeconds * 1e6 / timedFrames;
        state.counters["draw_us"] = totals.drawSeconds * 1e6 / timedFrames;
        state.counters["vertices"] = totals.vertices / timedFrames;
        state.counters["draw_items"] = totals.items / timedFrames;
        allocations.Report(state);
        round.Engine().render().SetBackend(nullptr);
    }
}
BENCHMARK(BM_WindowedSurvivalFrameAtDifficulty60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
