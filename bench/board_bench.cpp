// The leaderboard server's answers: a submission of a three-minute round, checked by replaying it,
// and a page around a player on a board of a million scores.

#include <benchmark/benchmark.h>

#include <chrono>

#include "board/board_service.h"
#include "board/replay_submission_check.h"
#include "engine/storage/base64.h"
#include "game/replay/recording_file.h"
#include "online/display_name.h"
#include "online/round_board.h"
#include "three_minute_round.h"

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

// A whole submission as the server takes it: the token checked, the body read, the recording
// replayed and the score stored. The goal: at most 1 % of the round's length (1.8 s for three
// minutes).
void BM_SubmissionOfAThreeMinuteSurvivalRound(benchmark::State& state) {
    const Recording& round = ThreeMinuteRound();
    double played = 0;
    for (const RecordedFrame& frame : round.frames) played += frame.frameTime;
    const board::ReplaySubmissionCheck check(LongClimb(), 1800.0);
    board::BoardLimits limits;
    limits.submissionsPerMinute = 1000;
    board::BoardService service(std::make_unique<board::BoardDatabase>(":memory:"), check, limits,
                                board::SteadySeconds, [](const std::string&) {});
    const board::BoardAnswer registered = service.Register("bench", R"({"name": "Bench"})");
    const std::string bearer = "Bearer " + registered.body["token"].get<std::string>();
    const RoundBoard earned = RoundBoard::Of(round);
    const std::string body = nlohmann::json{{"board", earned.board},
                                            {"score", earned.score},
                                            {"recording", engine::EncodeBase64(RecordingFile::Encode(round))}}
                                 .dump();
    double checking = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const board::BoardAnswer answer = service.Submit(bearer, body);
        checking += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (answer.status != 200) state.SkipWithError(answer.body.dump().c_str());
    }
    const double perCheck = checking / static_cast<double>(state.iterations());
    state.counters["round_seconds"] = played;
    state.counters["check_seconds"] = perCheck;
    state.counters["percent_of_round"] = 100.0 * perCheck / played;
    state.counters["request_kb"] = static_cast<double>(body.size()) / 1024.0;
}
BENCHMARK(BM_SubmissionOfAThreeMinuteSurvivalRound)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
