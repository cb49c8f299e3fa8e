/*
 * Checks which rounds the library keeps: a ring of the latest ones, and the best of each mode,
 * held separately for each challenge. The tests write into a temporary folder, and wait for the
 * disk before they read files back. They ask Best with the header of a round to be played; a
 * header that no kept best fits gives null.
 */
#include <gtest/gtest.h>

#include "engine/storage/temp_folder.h"
#include "game/replay/recording_file.h"
#include "game/replay/recording_library.h"

namespace {

using engine::test::TempFolder;

Recording Round(RecordedMode mode, RoundOutcome outcome, int challenge = 0, std::string date = "",
                std::string version = "1") {
    Recording round;
    round.header.version = std::move(version);
    round.header.mode = mode;
    round.header.challenge = challenge;
    round.header.dailyDate = std::move(date);
    round.frames = {{1.0f / 60.0f, std::nullopt, {}}};
    round.outcome = outcome;
    return round;
}

TEST(RecordingLibrary, ABestIsBeatenByGoingFurtherOrWinningFaster) {
    using M = RecordedMode;
    struct Case {
        RoundOutcome round, kept;
        RecordedMode mode;
        bool beats;
    };
    // Score decides survival and daily rounds, and an equal score does not beat. In a challenge a
    // win beats a loss even when it took longer, 30 against 10; between wins the shorter time
    // counts, and between losses the longer.
    const Case cases[] = {
        {{5, 9, 3, false}, {4, 20, 9, false}, M::Survival, true},
        {{4, 20, 9, false}, {4, 9, 3, false}, M::Daily, false},
        {{0, 30, 9, true}, {0, 10, 9, false}, M::Challenge, true},
        {{0, 29, 9, true}, {0, 30, 9, true}, M::Challenge, true},
        {{0, 31, 9, true}, {0, 30, 9, true}, M::Challenge, false},
        {{0, 99, 9, false}, {0, 30, 9, true}, M::Challenge, false},
        {{0, 12, 9, false}, {0, 10, 9, false}, M::Challenge, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(RecordingLibrary::Beats(test.round, test.kept, test.mode), test.beats)
            << test.round.time << " against " << test.kept.time;
    }
}

TEST(RecordingLibrary, KeepsTheLastTwentyRoundsAndEachModesBest) {
    TempFolder folder;
    RecordingLibrary library;
    library.SetDataFolder(folder.Path());
    // Scores run 1, 2, 3, 4, 0 and repeat, so round 4 is the first to reach 4, and rounds 9, 14
    // and 19 merely tie with it.
    for (int number = 1; number <= 22; ++number) {
        library.Keep(Round(RecordedMode::Survival, {static_cast<float>(number % 5), 1, 1, false}), number);
    }
    library.Keep(Round(RecordedMode::Challenge, {0, 30, 4, true}, 3), 23);
    // Later and longer than the win before it, but lost, so it must not take its place.
    library.Keep(Round(RecordedMode::Challenge, {0, 50, 4, false}, 3), 24);
    library.Keep(Round(RecordedMode::Daily, {9, 1, 1, false}, 0, "2027-01-01"), 25);
    library.Keep(Round(RecordedMode::Daily, {2, 1, 1, false}, 0, "2027-01-02"), 26);
    // The files are read directly below, so pending writes have to be finished by here.
    engine::test::WaitForDisk();

    // Round 21 took the slot of round 1; slots hold rounds 7 to 26.
    const auto slot = RecordingFile::Read(folder / RecordingLibrary::LastRoundFile(1));
    ASSERT_TRUE(slot.recording) << slot.error;
    EXPECT_EQ(slot.recording->outcome.score, 1.0f);
    int rounds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder / RecordingLibrary::kFolder)) {
        const std::string name = entry.path().filename().string();
        // Counts just the files of the ring; anything else in the folder is passed over.
        rounds += name.starts_with("round-") && name.ends_with(".fwr") ? 1 : 0;
    }
    EXPECT_EQ(rounds, RecordingLibrary::kLastRounds);

    // A second library has to find the bests in the folder, as it was given none of these rounds
    // itself.
    RecordingLibrary reopened;
    reopened.SetDataFolder(folder.Path());
    const Recording* survival = reopened.Best(Round(RecordedMode::Survival, {}).header);
    ASSERT_NE(survival, nullptr);
    EXPECT_EQ(survival->outcome.score, 4.0f) << "the first round to go 4 far is kept";
    const Recording* challenge = reopened.Best(Round(RecordedMode::Challenge, {}, 3).header);
    ASSERT_NE(challenge, nullptr);
    EXPECT_TRUE(challenge->outcome.won) << "an unfinished round never replaces a win";
    EXPECT_EQ(reopened.Best(Round(RecordedMode::Challenge, {}, 4).header), nullptr);
    const Recording* daily = reopened.Best(Round(RecordedMode::Daily, {}, 0, "2027-01-02").header);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->outcome.score, 2.0f) << "a new day's first round is that day's best";
    // Its score of 9 was higher, but the next day's round took its place.
    EXPECT_EQ(reopened.Best(Round(RecordedMode::Daily, {}, 0, "2027-01-01").header), nullptr);
}

TEST(RecordingLibrary, ABestFromAnotherVersionIsNoGhostAndGivesWay) {
    TempFolder folder;
    RecordingLibrary library;
    library.SetDataFolder(folder.Path());
    library.Keep(Round(RecordedMode::Survival, {9, 1, 1, false}), 1);
    const Recording newer = Round(RecordedMode::Survival, {1, 1, 1, false}, 0, "", "2");
    EXPECT_EQ(library.Best(newer.header), nullptr);
    // Score 1 replaces 9 because the kept best has another version.
    library.Keep(newer, 2);
    EXPECT_EQ(library.Best(newer.header)->outcome.score, 1.0f);
}

}  // namespace
