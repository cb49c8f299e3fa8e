/*
 * Places a piece inside a raised container and moves the camera height across the cull limit,
 * calling Update by hand so that no other step of a frame interferes.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/game_context.h"
#include "engine/core/game_object.h"
#include "game/round/camera_follow.h"
#include "game/round/cull_level_piece.h"

namespace {

class CullLevelPieceTest : public testing::Test {
protected:
    CullLevelPieceTest() {}

    GameContext& game() { return Game(engine); }

    engine::Engine engine{1};
};

TEST_F(CullLevelPieceTest, RemovesAPieceOnlyOnceItIsMoreThan32BelowTheCamera) {
    // The piece's world height counts, not its height in the track container.
    engine::GameObject& track = engine.scene().CreateObject("Levelpieces");
    track.transform.localPosition.y = 10;
    engine::GameObject& piece = engine.scene().CreateObject("Piece", &track);
    piece.transform.localPosition.y = 6;
    auto& cull = piece.AddComponent<Cull_Level_Piece>();

    // The piece stands at 10 + 6 = 16 in the world, so the difference is 48 - 16 = 32, exactly the
    // limit, and it stays. Its local height would give 42 and remove it.
    game().camera.cameraGlobalHeight = 48;
    cull.Update();
    EXPECT_FLOAT_EQ(cull.currentDifference, 32);
    EXPECT_FALSE(piece.IsMarkedForDestruction());

    game().camera.cameraGlobalHeight = 48.01f;
    cull.Update();
    EXPECT_TRUE(piece.IsMarkedForDestruction());
    EXPECT_FALSE(track.IsMarkedForDestruction());
}

}  // namespace
