/*
 * Steps moving parts by hand and checks their local position after each Update. Part builds each
 * mover through a template, because the starting direction is settled when the part is created and
 * depends on fields set beforehand. The tests then switch on an axis and call Update directly, so
 * one call is one step. The scale is 1 unless a test changes it, which gives a step of 0.01.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/game_context.h"
#include "engine/core/game_object.h"
#include "game/round/gameplay_manager.h"
#include "game/round/move_level_piece.h"
#include "ui/menus_manager.h"

namespace {

class MoveLevelPieceTest : public testing::Test {
protected:
    MoveLevelPieceTest() {
        game().menu.scaler = 1;
    }
    ~MoveLevelPieceTest() override {
    }

    // A part built the way a piece builds it, so its fields are set before it wakes.
    Move_LevelPiece& Part(float eulerZ, bool goingLeft, bool goingUp, bool alwaysTheSame = true) {
        // The values are captured by copy, since the scene keeps the template after this call
        // returns. Each call registers the same name again with its own values.
        engine.scene().RegisterTemplate("Part", [=](engine::Scene& scene) -> engine::GameObject& {
            engine::GameObject& object = scene.CreateObject("Part");
            object.transform.SetLocalEulerZ(eulerZ);
            auto& mover = object.AddComponent<Move_LevelPiece>();
            mover.minX = mover.minY = -1;
            mover.maxX = mover.maxY = 1;
            mover.goingLeft = goingLeft;
            mover.goingUp = goingUp;
            mover.alwaysTheSame = alwaysTheSame;
            return object;
        });
        return *engine.scene().Instantiate("Part", &piece).GetComponent<Move_LevelPiece>();
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine{7};
    engine::GameObject& piece = engine.scene().CreateObject("Piece");
};

TEST_F(MoveLevelPieceTest, MovesTowardTheBoundItTestsWhateverItsTurn) {
    struct Case {
        float eulerZ;
        bool heading;  // goingLeft on x, goingUp on y
        float expected;
    };
    for (const Case& c : {Case{0, true, -0.01f}, Case{0, false, 0.01f}, Case{180, true, -0.01f},
                          Case{180, false, 0.01f}, Case{90, true, -0.01f}}) {
        SCOPED_TRACE(testing::Message() << "turn " << c.eulerZ << " heading " << c.heading);
        Move_LevelPiece& onX = Part(c.eulerZ, false, false);
        // The axis and heading are set after creation, so the starting draw has no say in this
        // case.
        onX.moveOnX = true;
        onX.goingLeft = c.heading;
        onX.Update();
        // The sign follows the heading alone: a part turned by 180 degrees still moves to -0.01
        // when going left.
        EXPECT_NEAR(onX.transform().localPosition.x, c.expected, 1e-6f);
        EXPECT_EQ(onX.transform().localPosition.y, 0.0f);

        Move_LevelPiece& onY = Part(c.eulerZ, false, false);
        onY.moveOnY = true;
        onY.goingUp = !c.heading;  // heading "left" is downward on y
        onY.Update();
        EXPECT_NEAR(onY.transform().localPosition.y, c.expected, 1e-6f);
        EXPECT_EQ(onY.transform().localPosition.x, 0.0f);
    }
}

TEST_F(MoveLevelPieceTest, TimePowerUpSlowsTheStepAndTurningTakesAFrame) {
    game().round.powerUp_TimeSpeed = 0.4f;
    Move_LevelPiece& part = Part(0, false, false);
    part.moveOnX = true;
    part.transform().localPosition.x = 0.998f;
    part.Update();
    // The step is 0.01 * 0.4 = 0.004, so 0.998 becomes 1.002. The bound is checked before moving,
    // so the turn comes one Update later and that Update does not move the part.
    EXPECT_FLOAT_EQ(part.speedModified, 0.004f);
    EXPECT_NEAR(part.transform().localPosition.x, 1.002f, 1e-6f);  // may pass the bound by one step
    EXPECT_FALSE(part.goingLeft);

    part.Update();  // the turn
    EXPECT_NEAR(part.transform().localPosition.x, 1.002f, 1e-6f);
    EXPECT_TRUE(part.goingLeft);

    game().menu.scaler = 2;  // a frame twice as long
    part.Update();
    // Twice the step, 0.008, back from 1.002 gives 0.994.
    EXPECT_NEAR(part.transform().localPosition.x, 0.994f, 1e-6f);
}

TEST_F(MoveLevelPieceTest, StartingDirectionIsFixedOnlyWhenAlwaysTheSame) {
    // The template asks for left and up, so finding both false shows that the fixed start
    // overrides them.
    Move_LevelPiece& fixed = Part(0, true, true, true);
    EXPECT_FALSE(fixed.goingLeft);
    EXPECT_FALSE(fixed.goingUp);

    // Otherwise a draw of 51 or more sets both flags and a lower one leaves the template's.
    int flipped = 0;
    for (int i = 0; i < 200; ++i) {
        // Left is already set and stays so either way, so only goingUp reveals the draw.
        const Move_LevelPiece& part = Part(0, true, false, false);
        EXPECT_TRUE(part.goingLeft);
        flipped += part.goingUp ? 1 : 0;
    }
    // About half of 200 draws should set the flag, so the limits sit 30 either side of 100. The
    // engine's fixed seed makes the result repeatable.
    EXPECT_GT(flipped, 70);
    EXPECT_LT(flipped, 130);
}

}  // namespace
