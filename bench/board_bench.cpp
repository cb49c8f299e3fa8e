// The leaderboard server's answers: a page around a player on a board of a million scores.

#include <benchmark/benchmark.h>

#include "board/board_service.h"
#include "online/display_name.h"

namespace {

constexpr int kBoardSize = 1'000'000;

// Never asked: the pages need no check.
class NoCheck final : public board::SubmissionCheck {
public:
    board::CheckVerdict Check(std::span<const std::uint8_t>) const override { return {}; }
};

// A million players on the survival board, made once for every run of the benchmark.
board::BoardService& MillionScoreBoard() {
    static NoCheck check;
    static board::BoardService service = [] {
        auto database = std::make_unique<board::BoardDatabase>(":memory:");
        const board::StoredToken token = board::StoredToken::Of(board::PlayerToken::Issue(1).secret);
        database->InOneTransaction([&] {
            for (int i = 0; i < kBoardSize; ++i) {
                const std::string name = std::string("P").append(std::to_string(i));
                const auto player = database->Register(name, DisplayName::Key(name), token);
                // Every score from 0 to 999 999 once, in an order far from the board's.
                database->Submit("Survival", player->id, (i * 7919LL) % kBoardSize, true);
            }
        });
        return board::BoardService(std::move(database), check, board::BoardLimits{}, board::SteadySeconds,
                                   [](const std::string&) {});
    }();
    // The board's order is read into memory by its first page, once in the server's life.
    static const bool warm = service.Around("Survival", "P0", "1").status == 200;
    if (!warm) throw std::runtime_error("no board of a million scores");
    return service;
}

// The goal: within 10 ms for a player anywhere on the board; P500000 holds 500 000, half way down.
void BM_PageOf20AroundAPlayerOnAMillionScores(benchmark::State& state) {
    board::BoardService& service = MillionScoreBoard();
    for (auto _ : state) {
        const board::BoardAnswer page = service.Around("Survival", "P500000", "20");
        if (page.body["records"].size() != 20) state.SkipWithError("the page is not full");
        benchmark::DoNotOptimize(page);
    }
    state.counters["board_records"] = kBoardSize;
}
BENCHMARK(BM_PageOf20AroundAPlayerOnAMillionScores)->Unit(benchmark::kMillisecond);

}  // namespace
