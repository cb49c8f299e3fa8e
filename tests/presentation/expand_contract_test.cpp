/*
 * Drives ExpandContract through whole engine frames and reads the result from the object's
 * transform. The fixture owns an engine and one object; a test adds the component, sets its fields
 * or the shared menu values, runs frames and compares scales. Expected values compare exactly
 * because the pulses step in eighths and quarters, which floats hold without rounding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "game/game_context.h"
#include "engine/core/game_object.h"
#include "presentation/expand_contract.h"
#include "ui/menus_manager.h"

namespace {

class ExpandContractTest : public testing::Test {
protected:
    ExpandContractTest() {}

    // Turns the global grow off, so that the component's own bounds and speed drive the scale.
    ExpandContract& Pulse(float low, float high, float speed) {
        auto& pulse = object.AddComponent<ExpandContract>();
        pulse.useGlobal = false;
        pulse.lowScale = low;
        pulse.highScale = high;
        pulse.speed = speed;
        return pulse;
    }
    void Frame() {
        // With the scaler at 1, one frame's step equals `speed`: 0.125 takes the scale from 1.0 to
        // 1.125.
        game().menu.scaler = 1.0f;
        engine.Frame(1.0f / 60.0f);
    }
    // The y scale of each of `count` frames.
    std::vector<float> Heights(int count) {
        std::vector<float> heights;
        for (int i = 0; i < count; ++i) {
            Frame();
            heights.push_back(object.transform.localScale.y);
        }
        return heights;
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine{1};
    // Declared after `engine`, whose scene creates it.
    engine::GameObject& object = engine.scene().CreateObject("Label");
};

TEST_F(ExpandContractTest, TheGlobalGrowSetsOnlyTheXScale) {
    object.AddComponent<ExpandContract>();
    object.transform.localScale = {1.0f, 0.5f, 2.0f};
    game().menu.growSize = 1.39f;
    Frame();
    EXPECT_EQ(object.transform.localScale, glm::vec3(1.39f, 0.5f, 2.0f));
}

// A turn costs its frame, and the scale may pass a bound by one step.
TEST_F(ExpandContractTest, AllAxesPulseBetweenTheBoundsByTheYScale) {
    Pulse(1.0f, 1.2f, 0.125f);
    const std::vector<float> expected = {1.125f, 1.25f, 1.25f, 1.125f, 1.0f, 0.875f, 0.875f, 1.0f};
    EXPECT_EQ(Heights(8), expected);
    EXPECT_EQ(object.transform.localScale.x, object.transform.localScale.y);
}

TEST_F(ExpandContractTest, SingleAxesShareOneDirection) {
    ExpandContract& pulse = Pulse(1.0f, 1.1f, 0.25f);
    pulse.shrinkAll = false;
    pulse.shrinkX = true;
    pulse.shrinkY = true;
    object.transform.localScale = {1.5f, 1.0f, 1.0f};
    Frame();  // x is past the top: it turns, so y shrinks in the same frame
    EXPECT_EQ(object.transform.localScale, glm::vec3(1.5f, 0.75f, 1.0f));
}

}  // namespace
