/*
 * Plays rounds in a LiveGame, which keeps the recording and the final state dump of the rounds
 * that end, then hands recordings to app::ReplayRecording and checks that the replay reaches the
 * same outcome and the same dump. Input comes from timed script lines or from a SurvivalBot that
 * decides before every frame. A replay must be given the levels its round was played on. Each test
 * also demands a least number of ended rounds, because a loop over no rounds would pass without
 * checking anything. Two further cases watch a replay from the end-of-round screen and check two
 * recordings on two threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/recording_check.h"
#include "content/test_levels.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/storage/temp_folder.h"
#include "game/replay/recording_file.h"
#include "game/round/survival_bot.h"
#include "live_game.h"

// Rounds played live, through the menus or straight from the command line, at steady or uneven
// frame times, replayed in fresh engines: each replay ends where its round ended.

namespace {

using engine::test::TempFolder;

// Frame times as a window gives them: whole ticks from 15 ms to 19 ms, and now and then a
// stall the engine clamps.
float Uneven(int frame) {
    // Frames 699, 1399 and so on stall, so a run needs at least 700 frames to meet one.
    if (frame % 700 == 699) return 0.25f;
    // The result depends on the frame index alone, so a failing run can be repeated. 7919 leaves 6
    // when divided by 41, so the remainder moves by 6 each frame: frame 0 gives 150 ticks, frame 1
    // gives 156, and frame 7 wraps to 42 % 41 = 1 and gives 151. Remainders of 0 to 40 keep the
    // range at 150 to 190.
    return RecordingFile::FrameTimeOfTicks(150 + (frame * 7919) % 41);
}

// One row of the table: how the game is started, at which frame times it is stepped and which
// input it gets. An empty start leaves the script to reach a round through the menus.
struct LivePlay {
    const char* name;
    PlatformFlavour flavour;
    std::optional<app::StartRequest> start;
    uint32_t seed;
    LiveGame::FrameTimes frameTime;
    const char* script;
};

// Each script line is a time in seconds and a command. Between them the rows cover keys, mouse,
// touches and a gamepad, rounds left from the pause menu, and retries. The name of a row becomes
// part of its test's name, so it must be unique and made of letters, digits and underscores.
const LivePlay kPlays[] = {
    {"survival_retried_at_steady_frames", PlatformFlavour::Desktop, app::StartRequest{RoundMode::Survival, 0}, 2,
     LiveGame::Steady,
     "4.3 key space\n5.6 key space\n6.9 key space\n8.2 key space\n9.5 key space\n10.8 key space\n12.1 key space\n"
     "20 key return\n24 key space\n25.3 key space\n26.6 key space\n"},
    {"survival_from_the_menu_with_a_pause_at_uneven_frames", PlatformFlavour::Desktop, std::nullopt, 7, Uneven,
     "9 click_object Button_Survival\n13 key space\n14.3 key space\n15 key escape\n16.5 key escape\n17 key space\n"
     "18.3 mouse_down\n18.4 mouse_up\n19.6 key space\n21 key space\n22.3 key space\n"},
    {"phone_touches_and_a_round_ended_from_the_pause_menu", PlatformFlavour::Android, std::nullopt, 4, Uneven,
     "9 tap_object Button_Survival\n13 touch_begin 3 500 400\n13.1 touch_end 3\n14.3 touch_begin 3 600 300\n"
     "15 touch_move 3 10 10\n15.2 touch_end 3\n15.5 key escape\n16 tap_object Button_Endround\n19 tap_object Button_Retry\n"
     "23 touch_begin 5 300 300\n23.2 touch_end 5\n24.5 touch_begin 5 300 300\n24.6 touch_end 5\n"},
    {"gamepad_from_the_menu_lost_mid_round_which_the_mouse_ends", PlatformFlavour::Desktop, std::nullopt, 6, Uneven,
     "1 pad_connect\n8.5 pad_button A\n12.2 pad_button A\n12.8 pad_disconnect\n13.2 mouse_move 600 300\n"
     "14 click_object Button_Endround\n"},
    {"daily_track_with_a_gamepad", PlatformFlavour::Desktop, app::StartRequest{.mode = RoundMode::Survival, .daily = true}, 3,
     LiveGame::Steady,
     "1 pad_connect\n4.3 pad_button A\n5.6 pad_button A\n6 pad_axis LeftX 0.5\n6.9 pad_button A\n8.2 pad_button A\n"
     "9 pad_axis LeftX 0\n9.5 pad_button A\n10.8 pad_button A\n"},
};

class RoundTrip : public testing::TestWithParam<LivePlay> {};

TEST_P(RoundTrip, EveryRoundReplaysToTheStateItEndedIn) {
    const LivePlay& play = GetParam();
    // Declared before the game so that it is destroyed after it: the game's data folder exists for
    // as long as the game does.
    TempFolder folder;
    app::AppOptions options;
    options.platform = play.flavour;
    options.start = play.start;
    options.dataDir = folder.Path();
    // A fixed date, so that the result does not depend on the day the test runs.
    options.date = "2027-01-01";
    LiveGame live(TestLevels(), options, play.script, play.seed);
    // 1920 frames. At uneven times they take at least 1920 * 15 ms = 28.8 s, which is past the
    // last line of each uneven script (24.6 s at the latest).
    live.Run(32 * 60, play.frameTime);
    ASSERT_FALSE(live.ended.empty()) << "no round ended";
    for (const LiveGame::EndedRound& ended : live.ended) {
        SCOPED_TRACE(ended.recording.ModeName() + ", " + std::to_string(ended.recording.frames.size()) + " frames");
        const app::ReplayResult replayed = app::ReplayRecording(ended.recording, TestLevels());
        // A refused recording has no round to compare, so stop here and show the reason for the
        // refusal.
        ASSERT_TRUE(replayed.Played()) << replayed.refusal;
        EXPECT_TRUE(replayed.Reached(ended.recording.outcome));
        EXPECT_EQ(replayed.round.Dump(), ended.round);
        // The replay must use up every recorded frame; a matching state reached early would not be
        // enough.
        EXPECT_EQ(replayed.framesPlayed, ended.recording.frames.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Plays, RoundTrip, testing::ValuesIn(kPlays),
                         [](const auto& info) { return std::string(info.param.name); });

// The scripted runs whose dumps are recorded (menus on every flavour, challenges, survival,
// pauses and retries) end every round they play in a state their replays reach too.
TEST(RoundTripRecordedRuns, EveryRoundTheRecordedRunsPlayReplays) {
    namespace fs = std::filesystem;
    // Counted over all the scripts together, since a single script may end no round without
    // failing the test.
    int rounds = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(FWUMP_SOURCE_DIR) / "tests/data/recorded_runs")) {
        if (entry.path().extension() != ".script") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path());
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Skips the 7 characters of "# args:", so args points just behind the marker. The test
        // relies on every script having such a line.
        const std::size_t args = script.find("# args:") + 7;
        // The leading "fwump" fills the place of the program name in argv. If the marker's line is
        // the last and has no newline, the count becomes huge and substr simply takes the rest.
        const std::string line = "fwump --headless " + script.substr(args, script.find('\n', args) - args);
        std::vector<std::string> words;
        std::istringstream split(line);
        for (std::string word; split >> word;) words.push_back(word);
        // Filled only once words is complete: the pointers lead into its strings, and a later
        // push_back could move them.
        std::vector<const char*> argv;
        for (const std::string& word : words) argv.push_back(word.c_str());
        const app::CommandLineResult parsed = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        ASSERT_TRUE(parsed.options) << parsed.message;
        TempFolder folder;
        app::AppOptions options = *parsed.options;
        // Replaces whatever data folder the arguments gave, so each script starts from a folder of
        // its own.
        options.dataDir = folder.Path();
        LiveGame live(TestLevels(), options, script, options.seed.value_or(app::AppOptions::kDefaultHeadlessSeed));
        // Seconds become frames at 60 a second, 41 * 60 = 2460 when the script's arguments name no
        // length.
        live.Run(static_cast<int>(options.seconds.value_or(41.0) * 60));
        for (const LiveGame::EndedRound& ended : live.ended) {
            const app::ReplayResult replayed = app::ReplayRecording(ended.recording, TestLevels());
            EXPECT_TRUE(replayed.Reached(ended.recording.outcome)) << ended.recording.ModeName();
            EXPECT_EQ(replayed.round.Dump(), ended.round);
            ++rounds;
        }
    }
    // Guards against a folder with no scripts, or scripts that stopped ending rounds, passing
    // unnoticed.
    EXPECT_GE(rounds, 14);
}

// The bot climbs the full track through hazards and pickups at uneven frame times for four
// minutes, retrying with Space after every death.
TEST(RoundTripBot, LongRoundsWithHazardsAndPickupsReplay) {
    TempFolder folder;
    LiveGame live(TestLevels(), LiveGame::StartingAt({RoundMode::Survival, 0}, folder.Path()), "", 11);
    SurvivalBot bot(live.engine);
    bot.TapWithKeys();
    // 14400 frames, which include 20 of the 0.25 s stalls.
    for (int frame = 0; frame < 240 * 60; ++frame) {
        // The bot decides on the state left by the last frame, the step then plays that decision,
        // and only afterwards is it asked whether the round can be retried.
        bot.Decide();
        live.Step(Uneven(frame));
        if (bot.CanRetry()) bot.RetryWithKeys();
    }
    // Two ended rounds prove that at least one retry worked, so a replay of a round that was not
    // the engine's first is checked too.
    ASSERT_GE(live.ended.size(), 2u);
    for (const LiveGame::EndedRound& ended : live.ended) {
        const app::ReplayResult replayed = app::ReplayRecording(ended.recording, TestLevels());
        EXPECT_TRUE(replayed.Reached(ended.recording.outcome));
        EXPECT_EQ(replayed.round.Dump(), ended.round);
    }
}

// The bot plays the first challenge on the bare track to its finish, tapping Space.
TEST(RoundTripWin, AWonChallengeReplaysToItsWin) {
    // The replay below gets this same track; on TestLevels() the hazards would be back and the
    // round could end differently.
    static const LevelData bare = WithoutHazards(TestLevels());
    TempFolder folder;
    LiveGame live(bare, LiveGame::StartingAt({RoundMode::Challenge, 1, false}, folder.Path()), "");
    SurvivalBot bot(live.engine);
    bot.TapWithKeys();
    // Stops at the first ended round, or after 5400 frames if the bot gets nowhere.
    for (int frame = 0; frame < 90 * 60 && live.ended.empty(); ++frame) {
        bot.Decide();
        live.Step(LiveGame::Steady(frame));
    }
    ASSERT_EQ(live.ended.size(), 1u);
    const Recording& won = live.ended.front().recording;
    // A round can also end in a loss, and replaying that would not test what this case is for.
    ASSERT_TRUE(won.outcome.won) << "the bot did not reach the finish";
    const app::ReplayResult replayed = app::ReplayRecording(won, bare);
    EXPECT_TRUE(replayed.Reached(won.outcome));
    EXPECT_EQ(replayed.round.Dump(), live.ended.front().round);
}

// The end-of-round Replay plays the round just played again (headless: to its end, unseen, with
// a line of how it ended); the end-of-round screen then stands as it stood.
TEST(EndOfRoundReplay, WatchesTheRoundJustPlayedAndLeavesTheScreenAsItWas) {
    std::vector<std::string> lines;
    // A headless replay shows nothing, so its log line is the evidence that it ran.
    engine::Log::SetSink([&lines](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    TempFolder folder;
    LiveGame live(TestLevels(), LiveGame::StartingAt({RoundMode::Survival, 0}, folder.Path()),
                  "4.3 key space\n5.6 key space\n6.9 key space\n20 click_object Button_Replay\n", 9);
    // At 60 frames a second this stops at 19 s, after the round's end and before the click on
    // Replay at 20 s. The two seconds that follow hold the click and the whole replay.
    live.Run(19 * 60);
    ASSERT_EQ(live.ended.size(), 1u);
    live.Run(2 * 60);
    engine::Log::SetSink({});
    const auto watched = std::ranges::find_if(lines, [](const std::string& line) {
        return line.find("watched the survival round again") != std::string::npos;
    });
    ASSERT_NE(watched, lines.end()) << "no replay was watched";
    EXPECT_NE(watched->find("as it was played"), std::string::npos) << *watched;
    EXPECT_FALSE(live.game().round.gameOn) << "no new round began";
    EXPECT_TRUE(live.engine.scene().Find("Button_Retry")->ActiveInHierarchy()) << "the end-of-round buttons are up";
    // The watched round must not be counted as another round played.
    EXPECT_EQ(live.ended.size(), 1u);
}

// The board server will check many recordings at once, one engine each: two rounds checked on two
// threads at once each end as they were played.
TEST(RoundTripWin, RecordingsCheckedOnTwoThreadsAtOnceEndAsPlayed) {
    std::vector<LiveGame::EndedRound> played;
    // Both games use seed 9 and differ in their taps alone.
    for (const char* taps : {"4.3 key space\n5.6 key space\n6.9 key space\n8.2 key space\n",
                             "4.3 key space\n5.2 key space\n6.1 key space\n7.3 key space\n8.8 key space\n"}) {
        TempFolder folder;
        LiveGame live(TestLevels(), LiveGame::StartingAt({RoundMode::Survival, 0}, folder.Path()), taps, 9);
        live.Run(20 * 60);
        ASSERT_FALSE(live.ended.empty());
        played.push_back(live.ended.front());
    }
    // Were the two states equal, results swapped or mixed between the threads would go unseen.
    ASSERT_NE(played[0].round, played[1].round) << "two different rounds";
    // Sized before the threads start, so each writes to its own element and the vector never moves
    // under them.
    std::vector<app::ReplayResult> results(played.size());
    std::vector<std::thread> checkers;
    for (size_t i = 0; i < played.size(); ++i) {
        // The index is captured by value because the loop goes on changing it; the vectors are
        // captured by reference and outlive the threads, which are joined below.
        checkers.emplace_back([&, i] { results[i] = app::ReplayRecording(played[i].recording, TestLevels()); });
    }
    // No result may be read before its thread has been joined.
    for (std::thread& checker : checkers) checker.join();
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_TRUE(results[i].Reached(played[i].recording.outcome)) << i;
        EXPECT_EQ(results[i].round.Dump(), played[i].round) << i;
    }
}

}  // namespace
