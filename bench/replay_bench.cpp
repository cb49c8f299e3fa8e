#include <benchmark/benchmark.h>

#include <chrono>

#include "app/recording_check.h"
#include "game/replay/recording_file.h"
#include "three_minute_round.h"

namespace {

// Checking a recording the way a board server will: a fresh engine, headless, as fast as it
// goes. The goal: at most 1 % of the round's own length (1.8 s for three minutes).
void BM_CheckingAThreeMinuteSurvivalReplay(benchmark::State& state) {
    const Recording& round = ThreeMinuteRound();
    double played = 0;
    for (const RecordedFrame& frame : round.frames) played += frame.frameTime;
    double checking = 0;
    bool reached = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const app::ReplayResult result = app::ReplayRecording(round, LongClimb());
        checking += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        reached = reached && result.Reached(round.outcome);
    }
    const double perCheck = checking / static_cast<double>(state.iterations());
    state.counters["round_seconds"] = played;
    state.counters["check_seconds"] = perCheck;
    state.counters["percent_of_round"] = 100.0 * perCheck / played;
    state.counters["file_kb"] = static_cast<double>(RecordingFile::Encode(round).size()) / 1024.0;
    if (!reached) state.SkipWithError("the replay did not reach the recorded round's end");
}
BENCHMARK(BM_CheckingAThreeMinuteSurvivalReplay)->Iterations(3)->Unit(benchmark::kMillisecond);

// The ghost's engine is built, and played up to its round's start, while the cover hides the
// start of the player's round: the goal is under 100 ms, about as long as the cover stays shut.
void BM_StartingTheGhostOfABestRound(benchmark::State& state) {
    const Recording& best = ThreeMinuteRound();
    engine::Engine game;
    app::AppReplays replays(LongClimb(), game);
    for (auto _ : state) benchmark::DoNotOptimize(replays.PlayBeside(best));
}
BENCHMARK(BM_StartingTheGhostOfABestRound)->Unit(benchmark::kMillisecond);

// A frame of the player's round with the ghost beside it costs one frame of the ghost's engine
// more; this is that share, per frame of the best round.
void BM_TheGhostsShareOfAFrame(benchmark::State& state) {
    const Recording& best = ThreeMinuteRound();
    engine::Engine game;
    app::AppReplays replays(LongClimb(), game);
    std::unique_ptr<ReplayRun> ghost = replays.PlayBeside(best);
    double seconds = 0;
    for (auto _ : state) {
        seconds += SurvivalBot::kFrame;
        ghost->AdvanceTo(seconds);
        benchmark::DoNotOptimize(ghost->Character());
    }
}
BENCHMARK(BM_TheGhostsShareOfAFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
