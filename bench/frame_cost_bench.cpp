#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "allocation_counter.h"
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

// Allocations over the timed frames, counting only frames that made and removed no object
// (building pieces and spawning hazards allocate by nature; steady frames should not).
class SteadyAllocations {
public:
    explicit SteadyAllocations(const engine::Scene& scene) : scene(scene) {}

    void BeforeFrame() {
        shape = Shape();
        allocationsBefore = AllocationCount();
    }
    void AfterFrame() {
        if (Shape() != shape) return;
        ++steadyFrames;
        allocations += AllocationCount() - allocationsBefore;
    }
    void Report(benchmark::State& state) const {
        state.counters["steady_frames"] = static_cast<double>(steadyFrames);
        state.counters["allocations_per_steady_frame"] =
            steadyFrames > 0 ? static_cast<double>(allocations) / static_cast<double>(steadyFrames) : 0.0;
    }

private:
    struct SceneShape {
        size_t objects = 0;
        uint64_t newest = 0;
        bool operator==(const SceneShape&) const = default;
    };
    SceneShape Shape() const {
        const auto& objects = scene.Objects();
        return {objects.size(), objects.empty() ? 0 : objects.back()->Sequence()};
    }

    const engine::Scene& scene;
    SceneShape shape;
    uint64_t allocationsBefore = 0;
    uint64_t steadyFrames = 0;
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
        SteadyAllocations allocations(round.Engine().scene());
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
    explicit ShowTimingBackend(engine::DrawBackend& inner) : inner(inner) {}

    void Draw(const engine::DrawList& list) override {
        const double start = ThreadCpuSeconds();
        inner.Draw(list);
        drawSeconds += ThreadCpuSeconds() - start;
        vertices += list.Vertices().size();
        items += list.Items().size();
    }
    void Show() override {
        const double start = ThreadCpuSeconds();
        inner.Show();
        showSeconds += ThreadCpuSeconds() - start;
    }
    bool SaveScreenshot(const std::string& path, std::string& error) override {
        return inner.SaveScreenshot(path, error);
    }
    glm::ivec2 OutputSize() const override { return inner.OutputSize(); }

    double showSeconds = 0.0;
    double drawSeconds = 0.0;
    double vertices = 0, items = 0;

private:
    engine::DrawBackend& inner;
};

// The same round drawn by the SDL renderer of an offscreen window (1280x720, in software): the
// frame's CPU up to the present, which is the display's business. Goal: at most 100 us.
void BM_WindowedSurvivalFrameAtDifficulty60(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    engine::SdlPlatform::Options options;
    options.window.vSync = false;
    const auto platform = engine::SdlPlatform::Open(options, error);
    if (!platform) {
        state.SkipWithError(("no offscreen window: " + error).c_str());
        return;
    }
    ShowTimingBackend backend(platform->Backend());
    for (auto _ : state) {
        SurvivalRound round("fwump_windowed_frame_bench");
        round.Engine().render().SetBackend(&backend);
        round.Start();
        for (int i = 0; i < kWarmUpFrames; ++i) round.Step();
        SteadyAllocations allocations(round.Engine().scene());
        backend.showSeconds = 0.0; backend.drawSeconds = 0; backend.vertices = backend.items = 0;
        const double start = ThreadCpuSeconds();
        for (int i = 0; i < kTimedFrames; ++i) {
            allocations.BeforeFrame();
            round.Step();
            allocations.AfterFrame();
        }
        const double seconds = ThreadCpuSeconds() - start;
        state.counters["us_per_frame_without_present"] = (seconds - backend.showSeconds) * 1e6 / kTimedFrames;
        state.counters["present_us"] = backend.showSeconds * 1e6 / kTimedFrames;
        state.counters["draw_us"] = backend.drawSeconds * 1e6 / kTimedFrames;
        state.counters["vertices"] = backend.vertices / kTimedFrames;
        state.counters["draw_items"] = backend.items / kTimedFrames;
        allocations.Report(state);
        round.Engine().render().SetBackend(nullptr);
    }
}
BENCHMARK(BM_WindowedSurvivalFrameAtDifficulty60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
