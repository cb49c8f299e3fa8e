/*
 * Places score marks on the track, raises the round's score to and then past their distance, and
 * checks that the mark gives way to a burst. Both kinds of mark go through the same steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/round_display.h"
#include "engine/render/text_label.h"
#include "game/round/friend_score_marker.h"
#include "round_fixture.h"

namespace {

class FriendScoreMarkerTest : public RoundFixture {
protected:
    // The members are initialised before this body runs, so the manager already exists when the
    // display is built around it.
    FriendScoreMarkerTest() { BuildRoundDisplay(engine.scene(), round); }

    // As the leaderboards place a record: its board score is a hundred times the distance.
    FriendScoreMarker& Place(const char* templateName, int boardScore, const char* user) {
        engine::GameObject& mark = engine.scene().Instantiate(templateName, &track);
        auto& marker = *mark.GetComponent<FriendScoreMarker>();
        marker.SetData(static_cast<float>(boardScore) / 100.0f, user);
        return marker;
    }
    int Count(const std::string& name) const {
        int count = 0;
        for (const engine::GameObject* child : track.Children()) count += child->name == name;
        return count;
    }

    GameplayManager& round = engine.scene().CreateObject("GameplayManager").AddComponent<GameplayManager>();
};

TEST_F(FriendScoreMarkerTest, AMarkStandsAtItsDistanceUntilTheScorePassesIt) {
    for (const char* kind : {kFriendScoreTemplate, kMakerScoreTemplate}) {
        SCOPED_TRACE(kind);
        FriendScoreMarker& marker = Place(kind, 1234, "mira");
        const engine::ObjectHandle mark = marker.gameObject().Handle();
        // Copied now, because the marker is gone by the time the burst is counted.
        const std::string burst = marker.beatScoreParticle;
        EXPECT_TRUE(mark->ActiveSelf());
        // A distance of 12.34 stands at 12.34 * 4 = 49.36 units of height.
        EXPECT_FLOAT_EQ(mark->transform.Position().y, 49.36f);
        EXPECT_EQ(marker.mFriendName->text, "mira");

        // Equalling the record is not enough; the mark goes at 12.35.
        game().round.currentRoundScore = 12.34f;
        Frames(2);
        EXPECT_TRUE(mark);
        game().round.currentRoundScore = 12.35f;
        Frames(2);
        EXPECT_FALSE(mark);
        EXPECT_EQ(Count(burst), 1);
        // Otherwise the next mark would be beaten as soon as it is placed.
        game().round.currentRoundScore = 0;
    }
}

}  // namespace
