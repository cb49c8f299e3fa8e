/*
 * Checks how distances and times become the whole numbers a board keeps, and how a score record
 * reads as text.
 */
#include <gtest/gtest.h>

#include "online/board_units.h"
#include "online/score_data.h"

namespace {

TEST(BoardUnits, SurvivalRoundsHalvesUpAndChallengesCutThousandths) {
    // In hundredths 0.125 is 12.5, which rounds up to 13, while 0.0015 seconds is 1.5 thousandths
    // and is cut to 1.
    EXPECT_EQ(BoardUnits::FromDistance(0.125f), 13);
    EXPECT_EQ(BoardUnits::FromDistance(0.12f), 12);
    EXPECT_EQ(BoardUnits::FromDistance(12.125f), 1213) << "the display shows 1212; the board rounds up";
    EXPECT_EQ(BoardUnits::FromSeconds(0.0015f), 1);
    EXPECT_EQ(BoardUnits::FromSeconds(23.4569f), 23456);
    EXPECT_EQ(BoardUnits::FromSeconds(999999.0f) >= 999999, true) << "a challenge never won";
    EXPECT_EQ(BoardUnits::FromDistance(1e30f), INT32_MAX) << "saturates instead of wrapping";
}

TEST(ScoreData, ReadsAsRankNameAndScore) {
    EXPECT_EQ((ScoreData{3, "mira", 1250, true}).ToString(), "Rank: 3 -- Name: mira -- Score: 1250");
}

}  // namespace
