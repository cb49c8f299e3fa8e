#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/test_levels.h"
#include "engine/core/game_object.h"
#include "engine/storage/temp_folder.h"
#include "live_game.h"

// The daily track is the same for everyone on a day: pieces and what stands on them follow from
// the date alone, however the round is played.

namespace {

TEST(DailyTrack, DatesAreRealDaysWrittenInFull) {
    for (const char* day : {"2027-01-01", "2028-02-29", "1970-01-01", "9999-12-31"}) {
        EXPECT_EQ(DailyTrack::ParseDate(day), day);
    }
    for (const char* wrong : {"2027-02-29", "2027-13-01", "2027-1-01", "27-01-01", "2027-01-01 ", "1969-12-31", "today"}) {
        EXPECT_EQ(DailyTrack::ParseDate(wrong), std::nullopt) << wrong;
    }
}

// Every player's game must draw the same seed on a day, on every build: the value is pinned.
TEST(DailyTrack, TheSeedComesFromTheDateAlone) {
    EXPECT_EQ(DailyTrack::Seed("2027-01-01"), DailyTrack::Seed("2027-01-01"));
    EXPECT_NE(DailyTrack::Seed("2027-01-01"), DailyTrack::Seed("2027-01-02"));
    EXPECT_EQ(DailyTrack::Seed("2027-01-01"), 2095221044u);
    EXPECT_EQ(DailyTrack::BoardName("2027-01-01"), "Daily-2027-01-01");
}

bool IsPiece(const std::string& name) {
    return std::ranges::any_of(TestLevels().pieces, [&](const PieceDefinition& piece) { return piece.name == name; });
}

// Each piece of the track by name, with the kinds of hazard on it; what else stands on the track
// (effects, the marks of other players' scores) comes as the round is played.
std::vector<std::string> Track(LiveGame& live) {
    std::vector<std::string> pieces;
    const engine::GameObject* container = live.engine.scene().FindWithTag("Levelpieces");
    for (const engine::GameObject* piece : container->Children()) {
        if (!IsPiece(piece->name)) continue;
        std::vector<std::string> hazards;
        std::vector<const engine::GameObject*> open{piece};
        while (!open.empty()) {
            const engine::GameObject* part = open.back();
            open.pop_back();
            if (part->CompareTag("Enemy")) hazards.push_back(part->name);
            open.insert(open.end(), part->Children().begin(), part->Children().end());
        }
        std::ranges::sort(hazards);
        std::string entry = piece->name;
        for (const std::string& hazard : hazards) entry += " " + hazard;
        pieces.push_back(entry);
    }
    return pieces;
}

struct DailyPlay {
    std::vector<std::string> track;
    nlohmann::json round;
};

DailyPlay PlayDaily(const std::string& date, uint32_t seed, double firstTap) {
    engine::test::TempFolder folder;
    app::AppOptions options = LiveGame::StartingAt({RoundMode::Survival, 0, true}, folder.Path());
    options.date = date;
    std::string script;
    for (double tap = firstTap; tap < 30.0; tap += 1.3) script += std::to_string(tap) + " key space\n";
    LiveGame live(TestLevels(), options, script, seed);
    live.Run(12 * 60);
    return {Track(live), live.game().round.Dump()};
}

TEST(DailyTrack, TwoPlayersOfADayClimbTheSameTrackAndTheNextDayIsAnother) {
    const DailyPlay first = PlayDaily("2027-01-01", 1, 4.3);
    const DailyPlay second = PlayDaily("2027-01-01", 8, 4.75);
    ASSERT_NE(first.round, second.round) << "the two players played alike";
    const std::size_t common = std::min(first.track.size(), second.track.size());
    ASSERT_GE(common, 5u);
    EXPECT_TRUE(std::equal(first.track.begin(), first.track.begin() + common, second.track.begin()));
    const DailyPlay nextDay = PlayDaily("2027-01-02", 1, 4.3);
    ASSERT_GE(nextDay.track.size(), 5u);
    EXPECT_FALSE(std::equal(first.track.begin(), first.track.begin() + 5, nextDay.track.begin()));
}

}  // namespace
