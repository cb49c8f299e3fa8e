/*
 * Runs a GameplayManager whose pools hold empty, named pieces, then reads the names and heights of
 * the track's children to see what was built and where. The fixture's constructor fills the pools,
 * StartCoveredRound gets a round going and BuildAt asks for one more piece at a chosen difficulty.
 * The tests set the mode flag before starting the round. Those that use BuildAt first run 40
 * frames, so that the opening pieces are done and the last child is the piece just asked for.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "round_fixture.h"

namespace {

// A round over small named pools of empty pieces, so each build can be read off the track.
class TrackBuildingTest : public RoundFixture {
protected:
    TrackBuildingTest() {
        for (int number = 0; number < kCharacterCount; ++number) round.player.push_back(CharacterTemplateName(number));
        // Pieces() reads the children of this same object, so a piece built under another parent
        // would not be seen.
        round.levelPiecesParent = track.Handle();
        round.startingPiece = Piece("start");
        round.firstClimbPiece = Piece("first");
        round.challengeFinishPiece = Piece("finish");
        for (size_t pool = 0; pool < kArcadePools.size(); ++pool) {
            // Index 7 is the pool named pool8_. Its 13 pieces run from 0 to 12, so it has one
            // piece, number 12, in the range the expert test looks for. Two pieces are the fewest
            // that leave a choice once a repeat is ruled out.
            const int size = pool == 7 ? 13 : 2;
            for (int index = 0; index < size; ++index) {
                (round.*kArcadePools[pool]).push_back(Piece("pool" + std::to_string(pool + 1) + "_" + std::to_string(index)));
            }
        }
    }

    // Registers an empty template and hands its name back, so that the call can stand where a pool
    // wants a name. The name also goes into pieceNames, without which Pieces() would skip the
    // piece.
    std::string Piece(const std::string& name) {
        pieceNames.insert(name);
        // The name is captured by copy because the template runs later, when the caller's string
        // may be gone.
        engine.scene().RegisterTemplate(name, [name](engine::Scene& scene) -> engine::GameObject& {
            return scene.CreateObject(name);
        });
        return name;
    }

    // The request and the covering flag are up together for a single frame, then the cover is
    // lifted for the frames that follow.
    void StartCoveredRound() {
        game().round.restartRound = true;
        game().menu.transitionCovering = true;
        Frame();
        game().menu.transitionCovering = false;
    }

    // The track container also holds the round's marks and hints; only pieces count here.
    std::vector<const engine::GameObject*> Pieces() const {
        std::vector<const engine::GameObject*> pieces;
        for (const engine::GameObject* child : track.Children()) {
            if (pieceNames.contains(child->name)) pieces.push_back(child);
        }
        return pieces;
    }
    std::vector<float> PieceHeights() const {
        std::vector<float> heights;
        for (const engine::GameObject* piece : Pieces()) heights.push_back(piece->transform.Position().y);
        return heights;
    }
    // Needs at least one piece on the track. The reference is to the object's own name, so it
    // outlives the temporary list but not the piece.
    const std::string& LastPieceName() const { return Pieces().back()->name; }

    // One survival build at the given difficulty, as the round's build step makes it.
    const std::string& BuildAt(int difficulty) {
        game().round.survivalDifficulty = difficulty;
        // One request and one frame, so the last child afterwards is the piece this call built.
        round.howManyPiecesToBuild = 1;
        Frame();
        return LastPieceName();
    }

    std::set<std::string> pieceNames;
    // Members are initialised before the constructor's body, which already fills this manager's
    // pools and pieceNames.
    GameplayManager& round = engine.scene().CreateObject("GameplayManager").AddComponent<GameplayManager>();
};

TEST_F(TrackBuildingTest, SurvivalBuildsSixPiecesAheadThenWaitsForTheClimb) {
    game().menu.playingSurvival = true;
    StartCoveredRound();
    Frames(5);
    EXPECT_EQ(PieceHeights(), (std::vector<float>{0, 8, 16, 24, 32, 40}));
    EXPECT_EQ(Pieces()[0]->name, "start");
    EXPECT_EQ(Pieces()[1]->name, "first") << "the same first climb every round";
    Frames(30);  // the player rests on its start: nothing more is needed
    EXPECT_EQ(Pieces().size(), 6u);
}

TEST_F(TrackBuildingTest, DifficultyBandsPickTheirPools) {
    game().menu.playingSurvival = true;
    StartCoveredRound();
    Frames(40);
    // The rows sit on both sides of the band edges: 3 and 4, 7 and 8, 12 and 13, 20 and 21, 40 and
    // 41, 60 and 61.
    const struct {
        int difficulty;
        std::string pool;
    } cases[] = {{1, "first"},   {2, "pool1_"},  {3, "pool1_"},  {4, "pool2_"},  {7, "pool2_"},  {8, "pool3_"},
                 {12, "pool3_"}, {13, "pool4_"}, {20, "pool4_"}, {21, "pool6_"}, {40, "pool6_"},
                 {41, "pool7_"}, {60, "pool7_"}, {61, "pool8_"}, {200, "pool8_"}};
    for (const auto& c : cases) {
        // Searching backwards from position 0 can only match at the start, so 0 means the name
        // begins with the pool's prefix.
        EXPECT_EQ(BuildAt(c.difficulty).rfind(c.pool, 0), 0u) << "difficulty " << c.difficulty;
    }
}

TEST_F(TrackBuildingTest, RepeatRuleNeverLetsAPieceFollowItselfFromBandFourOn) {
    game().menu.playingSurvival = true;
    StartCoveredRound();
    Frames(40);
    std::string previous = BuildAt(13);
    for (int i = 0; i < 60; ++i) {
        // Walks the difficulty through 13 to 20, which all draw from pool4_, so each comparison is
        // within one pool.
        const std::string next = BuildAt(13 + i % 8);
        EXPECT_NE(next, previous);
        previous = next;
    }
    // The pools before band four may repeat, and do within a few draws of two pieces.
    int repeatsWithoutRule = 0;
    // Starts again from a pool3_ piece, so that the first comparison below is not against a piece
    // of pool4_.
    previous = BuildAt(8);
    for (int i = 0; i < 60; ++i) {
        const std::string next = BuildAt(8);
        repeatsWithoutRule += next == previous ? 1 : 0;
        previous = next;
    }
    EXPECT_GT(repeatsWithoutRule, 0);
}

TEST_F(TrackBuildingTest, LastPieceCarriesIntoTheNextPoolAndRound) {
    game().menu.playingSurvival = true;
    StartCoveredRound();
    Frames(40);
    BuildAt(12);
    const int carried = round.lastPiece;
    for (int i = 0; i < 20; ++i) {
        // A build may change lastPiece, so it is put back before each try. With 1 carried over
        // from pool3_, pool4_1 must not come up in any of the 20.
        round.lastPiece = carried;
        EXPECT_NE(BuildAt(13), "pool4_" + std::to_string(carried));
    }
    round.ResetRound();
    EXPECT_EQ(round.lastPiece, round.randomPiece) << "a reset keeps the draw counters";
}

TEST_F(TrackBuildingTest, ExpertPiecesOfPoolEightTakeThirtyTwoUnits) {
    game().menu.playingSurvival = true;
    StartCoveredRound();
    Frames(40);
    int experts = 0;
    for (int i = 0; i < 80; ++i) {
        const float before = game().round.currentLevelPlacement;
        const std::string& piece = BuildAt(61);
        // For "pool8_12" this reads the 12 after the underscore.
        const int index = std::stoi(piece.substr(piece.find('_') + 1));
        EXPECT_EQ(game().round.currentLevelPlacement - before, index >= 12 ? 32.0f : 8.0f) << piece;
        experts += index >= 12 ? 1 : 0;
    }
    // Without this the test would also pass if piece 12 was never drawn and the 32 unit case never
    // ran.
    EXPECT_GT(experts, 0);
}

TEST_F(TrackBuildingTest, ChallengeOfTenPiecesEndsInItsFinishAt88) {
    game().menu.playingChallenge = true;
    game().save.currentChallenge = 1;
    for (int i = 0; i < 10; ++i) round.challenge_01.push_back(Piece(std::string("c").append(std::to_string(i))));
    StartCoveredRound();
    // High up the track, so the build step keeps asking for pieces.
    round.playerCurrent->transform.localPosition.y = 70.0f;
    Frames(40);
    const std::vector<float> heights = PieceHeights();
    // Stops the test here if pieces are missing, since the checks below index up to 11. Ten steps
    // of 8 above the piece at 0 give 80, and the finish stands one step higher at 88.
    ASSERT_GE(heights.size(), 12u);
    EXPECT_EQ(heights.front(), 0.0f);
    EXPECT_EQ(heights[10], 80.0f);
    EXPECT_EQ(heights[11], 88.0f);
    EXPECT_EQ(Pieces()[11]->name, "finish");
    // Requests still pending go 999 apart, so the track's top never comes near again.
    ASSERT_GE(heights.size(), 13u);
    // 88 + 999 = 1087.
    EXPECT_EQ(heights[12], 1087.0f);
    EXPECT_EQ(Pieces()[12]->name, "finish");
}

}  // namespace
