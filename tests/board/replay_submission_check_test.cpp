/*
 * Plays one short survival round live and puts its recording to a check that replays it: taken as
 * it is, the recording earns the score its replay reaches, and altered, cut or mismatched ones are
 * refused with a reason. The tests share that single recording, so changes are made on copies that
 * are encoded again. The last test puts the same check behind a board service with a database in
 * memory, to see that a refused submission leaves nothing on the board.
 */
#include "board/replay_submission_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/live_game.h"
#include "board/board_service.h"
#include "content/test_levels.h"
#include "engine/storage/base64.h"
#include "engine/storage/temp_folder.h"
#include "game/replay/recording_file.h"
#include "online/board_units.h"
#include "online/logged_lines.h"

namespace board {
namespace {

// A short survival round played live: four taps, then the barrier catches the character.
const Recording& SurvivalRound() {
    // The static plays the round on the first call and hands the same recording to later callers.
    // The lambda returns it by value, so it outlives the game and its temporary folder.
    static const Recording round = [] {
        engine::test::TempFolder folder;
        LiveGame live(TestLevels(), LiveGame::StartingAt({RoundMode::Survival, 0}, folder.Path()),
                      "4.3 key space\n5.6 key space\n6.9 key space\n8.2 key space\n", 9);
        // The round has to end within this run, because the recording comes from the first ended
        // round.
        live.Run(20 * 60);
        return live.ended.at(0).recording;
    }();
    return round;
}

std::int64_t BoardScore(const Recording& round) { return BoardUnits::FromDistance(round.outcome.score); }

// Works on a copy, so the shared round stays as played, and encodes it again, so the check gets a
// whole recording with wrong content and not damaged bytes.
std::vector<std::uint8_t> Altered(const std::function<void(Recording&)>& change) {
    Recording round = SurvivalRound();
    change(round);
    return RecordingFile::Encode(round);
}

// The game's track data with one space added to the end of its manifest: other level data.
LevelData EditedLevels() {
    const std::filesystem::path folder = FWUMP_SOURCE_DIR "/data/levels";
    return LoadLevelData(folder, [&](const std::filesystem::path& relative, std::size_t) {
        std::ifstream file(folder / relative);
        std::stringstream text;
        text << file.rdbuf();
        return LevelFileText{text.str() + (relative == kTrackFileName ? " " : ""), ""};
    });
}

constexpr double kHalfAnHour = 1800.0;

TEST(ReplaySubmissionCheck, ARecordingEarnsWhatItsReplayReaches) {
    const ReplaySubmissionCheck check(TestLevels(), kHalfAnHour);
    const Recording& round = SurvivalRound();
    ASSERT_GT(round.outcome.score, 0.0f);
    const LoggedLines log;
    const CheckVerdict verdict = check.Check(RecordingFile::Encode(round));
    // The server's log is its own: the replayed game says nothing there.
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    ASSERT_TRUE(verdict.Accepted()) << verdict.refusal;
    EXPECT_EQ(verdict.board, "Survival");
    EXPECT_EQ(verdict.score, BoardScore(round));
    EXPECT_TRUE(verdict.higherIsBetter);
}

TEST(ReplaySubmissionCheck, RefusesWhatItCannotReplayToTheRecordedEnd) {
    const ReplaySubmissionCheck check(TestLevels(), kHalfAnHour);
    std::vector<std::uint8_t> cut = RecordingFile::Encode(SurvivalRound());
    cut.resize(cut.size() / 2);
    const struct {
        const char* what;
        std::vector<std::uint8_t> recording;
        const char* refusal;
    } cases[] = {
        {"a higher score written in", Altered([](Recording& r) { r.outcome.score += 1.0f; }), "the replay reached"},
        {"the taps taken out", Altered([](Recording& r) {
             // The frames stay and only their input goes: the replay runs without the four taps,
             // while the recorded outcome is still the one they earned.
             for (RecordedFrame& frame : r.frames) frame.input.clear();
         }),
         "the replay reached"},
        {"another version", Altered([](Recording& r) { r.header.version = "9.9.9"; }), "9.9.9"},
        {"other level data", Altered([](Recording& r) { r.header.levelDigest = "0123456789abcdef"; }),
         "level data"},
        {"a cut file", cut, "the recording cannot be read"},
    };
    for (const auto& c : cases) {
        const CheckVerdict verdict = check.Check(c.recording);
        // The expected text is only a part of the refusal. An empty refusal fails here too, as no
        // expected text is empty.
        EXPECT_NE(verdict.refusal.find(c.refusal), std::string::npos) << c.what << ": " << verdict.refusal;
    }
    // The last tap is at 8.2 seconds, so the round cannot fit into 5. The message counts whole
    // minutes, and 5 / 60 gives 0.
    const ReplaySubmissionCheck impatient(TestLevels(), 5.0);
    EXPECT_EQ(impatient.Check(RecordingFile::Encode(SurvivalRound())).refusal, "the round is longer than 0 minutes");
}

TEST(ReplaySubmissionCheck, ARecordingOfOtherLevelDataIsRefusedByAServerOnThisOne) {
    // Here the recording is untouched and the server's levels differ, the reverse of the altered
    // digest above.
    const ReplaySubmissionCheck check(EditedLevels(), kHalfAnHour);
    EXPECT_NE(check.Check(RecordingFile::Encode(SurvivalRound())).refusal.find("level data"), std::string::npos);
}

TEST(ReplaySubmissionCheck, TheServerStoresOnlyTheScoreTheReplayReached) {
    const ReplaySubmissionCheck check(TestLevels(), kHalfAnHour);
    BoardService service(std::make_unique<BoardDatabase>(":memory:"), check, BoardLimits{}, SteadySeconds,
                         [](const std::string&) {});
    const BoardAnswer registered = service.Register("client", R"({"name": "Ada"})");
    const std::string bearer = "Bearer " + registered.body["token"].get<std::string>();
    const auto submit = [&](std::int64_t claimed, const std::vector<std::uint8_t>& recording) {
        const nlohmann::json body{{"board", "Survival"}, {"score", claimed}, {"recording", engine::EncodeBase64(recording)}};
        return service.Submit(bearer, body.dump());
    };
    const std::int64_t reached = BoardScore(SurvivalRound());
    // A claim above the replay, and a recording whose own outcome was raised to match it.
    EXPECT_EQ(submit(reached + 1, RecordingFile::Encode(SurvivalRound())).status, 422);
    // Both the claim and the recorded outcome are raised, and the error text shows that the replay
    // is what refused them.
    const BoardAnswer tampered =
        submit(reached + 100, Altered([](Recording& r) { r.outcome.score += 1.0f; }));
    EXPECT_EQ(tampered.status, 422);
    EXPECT_NE(tampered.body["error"].get<std::string>().find("the replay reached"), std::string::npos);
    // Counted before the accepted submission below, so the 0 shows that neither refusal stored a
    // record.
    EXPECT_EQ(service.Top("Survival", "").body["total"], 0);
    const BoardAnswer stored = submit(reached, RecordingFile::Encode(SurvivalRound()));
    EXPECT_EQ(stored.status, 200) << stored.body;
    EXPECT_EQ(stored.body["record"]["score"], reached);
}

}  // namespace
}  // namespace board
