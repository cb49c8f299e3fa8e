// What the online services cost: a page of records around the player on a large board, timed on
// the store's worker, and the frame in which a round posts its score and the screen asks for its
// list, against a frame that does neither.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "../tests/online/online_test_services.h"
#include "bench_folder.h"
#include "app/platform_services.h"
#include "content/game_scene.h"
#include "content/levels/level_loader.h"
#include "engine/core/engine.h"
#include "game/game_context.h"
#include "online/leaderboards_manager.h"
#include "platform/headless/headless_device_services.h"
#include "ui/round_start_request.h"

namespace {

constexpr int kBoardSize = 100'000;
constexpr int kPage = 20;

// A store on disk with 100 000 survival scores, the local player's in the middle.
struct LargeBoard {
    LargeBoard() {
        std::vector<std::string> notes;
        std::unique_ptr<BoardStore> store = BoardStore::Open(file, notes);
        SetUpStore(*store, ShippedOnlineConfiguration());
        store->InOneTransaction([&] {
            for (int i = 0; i < kBoardSize; ++i) {
                store->Submit(LeaderboardType::Survival, store->AddPlayer("p").id, (i * 7919) % 250000, KeepScore::Best);
            }
            local = store->LocalPlayer("mira").id;
            store->Submit(LeaderboardType::Survival, local, 125000, KeepScore::Best);
        });
    }
    const BenchFolder folder{"fwump_online_bench_board"};
    const std::filesystem::path file = folder.path / "online.db";
    int64_t local = 0;
};

// The worker's whole answer to a page around the player: the player's rank, then the page,
// timed on the worker (the job's wait in the queue is the worker's clock, not the store's work).
void BM_PageAroundThePlayerOnABoardOf100000(benchmark::State& state) {
    static const LargeBoard board;
    std::vector<std::string> notes;
    StoreWorker worker([&](std::vector<std::string>&) { return BoardStore::Open(board.file, notes); });
    double seconds = 0;
    const auto page = [&](BoardStore& store) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.Around(LeaderboardType::Survival, board.local, kPage / 2, kPage / 2 - 1));
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // As in play, the store has been open a while: its index is in memory.
    worker.Post(page).wait();
    for (auto _ : state) {
        worker.Post(page).wait();
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_PageAroundThePlayerOnABoardOf100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game at its end-of-round menu, signed in to the emulated Google Play.
struct SignedInGame {
    SignedInGame() {
        engine.SetDeviceServices(&device);
        engine.input().SetScreenSize(1080, 1920);
        GameContext& game = Game(engine);
        ServiceContext services = app::MakePlatformServices(PlatformFlavour::Android, device);
        services.online = TestOnlineServices(PlatformFlavour::Android, [this] { return engine.time().unscaledTime; });
        game.UseServices(services);
        game.saveManager.SetDataFolder(folder.path);
        BuildGameScene(engine, LoadLevelData(FWUMP_SOURCE_DIR "/data/levels"));
        engine.Frame(kFrame);
        game.leaderboardsManager->InitializeLeaderboards();
        RequestRoundFromCommandLine(game, RoundMode::Survival);
        for (int frame = 0; frame < 120; ++frame) engine.Frame(kFrame);
        signedIn = game.leaderboardsManager->mLeaderboardAPI->IsInitialized();
        // The screen up once, so that both kinds of frame run the same scene.
        game.leaderboardsManager->GetScores();
        for (int frame = 0; frame < 60; ++frame) engine.Frame(kFrame);
        game.round.currentRoundScore = 5.0f;
        game.save.furthestDistanceTravelled = 5.0f;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    const BenchFolder folder{"fwump_online_bench"};
    engine::HeadlessDeviceServices device;
    engine::Engine engine{1};
    bool signedIn = false;
};

// One timed frame in every second of play; with range(0) 1 that frame also posts the best
// and asks for the screen's list, whose answers come in the untimed frames after it.
void BM_FrameWithAndWithoutPostingAndFetching(benchmark::State& state) {
    constexpr int kUntimedFrames = 59;
    SignedInGame run;
    LeaderboardsManager& leaderboards = *Game(run.engine).leaderboardsManager;
    const bool online = state.range(0) == 1;
    if (!run.signedIn) state.SkipWithError("the game did not sign in");
    for (auto _ : state) {
        for (int frame = 0; frame < kUntimedFrames; ++frame) run.engine.Frame(SignedInGame::kFrame);
        const auto start = std::chrono::steady_clock::now();
        if (online) {
            leaderboards.UpdateLeaderboards();
            leaderboards.GetScores();
        }
        run.engine.Frame(SignedInGame::kFrame);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_FrameWithAndWithoutPostingAndFetching)->Arg(0)->Arg(1)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
