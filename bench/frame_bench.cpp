#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"

namespace {

// Two kinds, mixed, so that neither loop can be turned into direct calls by the compiler.
class EmptyStep : public engine::Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};
class OtherEmptyStep : public engine::Component {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

engine::Component& AddEmptyStep(engine::Engine& engine, int index) {
    engine::GameObject& object = engine.scene().CreateObject("o");
    if (index % 2 == 0) return object.AddComponent<EmptyStep>();
    return object.AddComponent<OtherEmptyStep>();
}

constexpr int kComponents = 10000;

void ReportPerCall(benchmark::State& state) {
    state.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Compare the two ns_per_call figures: the goal is a ratio of at most 1.5.
void BM_SceneDispatch(benchmark::State& state) {
    engine::Engine engine;
    for (int i = 0; i < kComponents; ++i) AddEmptyStep(engine, i);
    engine.scene().StartPending();
    for (auto _ : state) engine.scene().UpdateComponents();
    ReportPerCall(state);
}
BENCHMARK(BM_SceneDispatch);

// The baseline: a plain loop of virtual calls over the same component objects.
void BM_PlainVirtualLoop(benchmark::State& state) {
    engine::Engine engine;
    std::vector<engine::Component*> components;
    for (int i = 0; i < kComponents; ++i) components.push_back(&AddEmptyStep(engine, i));
    benchmark::DoNotOptimize(components.data());
    for (auto _ : state) {
        for (engine::Component* component : components) component->Update();
    }
    ReportPerCall(state);
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_EmptyHeadlessFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyHeadlessFrame);

}  // namespace
