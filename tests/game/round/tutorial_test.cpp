/*
 * Checks the tutorial's hint state in the game context, and the hint picture, on an engine whose
 * scene gets the object BuildTutorial makes. Where a change is made by the tutorial's own update,
 * a test writes the fields, steps a frame and reads them back. CountDeath's counter and
 * HidesDistance are read without a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/tutorial_content.h"
#include "game/game_context.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/round/tutorial.h"
#include "save/save_manager.h"

namespace {

struct TutorialTest : ::testing::Test {
    TutorialTest() {}
    void Step() { engine.Frame(1.0f / 60.0f); }

    GameContext& game() { return Game(engine); }

    // Has to be declared before tutorialObject, whose initialiser already uses the engine's scene.
    engine::Engine engine{5};
    engine::GameObject& tutorialObject = BuildTutorial(engine.scene());
};

TEST_F(TutorialTest, HintsLastFiveDeathsInTheFirstLaunchAndOneInLaterLaunches) {
    struct Row {
        int timesOpened;
        int deaths;
        bool hintsOn;
    };
    const Row rows[] = {{1, 0, true}, {1, 4, true}, {1, 5, false}, {2, 0, true}, {2, 1, false}, {9, 1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "launch " << row.timesOpened << ", " << row.deaths << " deaths");
        // The rows share one engine, so each starts from default state; otherwise the deaths of
        // the row before would still count.
        game().tutorial = {};
        game().save.timesOpened = row.timesOpened;
        Step();
        for (int death = 0; death < row.deaths; ++death) {
            game().tutorial.CountDeath();
            // A frame after each death lets the tutorial see every count on the way, not just the
            // last.
            Step();
        }
        Step();
        EXPECT_EQ(game().tutorial.tutorial, row.hintsOn);
    }
}

TEST_F(TutorialTest, DeathsAreCountedUpToSix) {
    for (int death = 0; death < 9; ++death) game().tutorial.CountDeath();
    EXPECT_EQ(game().tutorial.roundsPlayedSinceOpened, 6);
}

TEST_F(TutorialTest, RestartRequestClearsTheHazardHintCountOnlyWhileHintsAreOn) {
    for (const bool hintsOn : {true, false}) {
        SCOPED_TRACE(testing::Message() << "hints on " << hintsOn);
        game().tutorial.tutorial = hintsOn;
        game().tutorial.enemy01_tutorial = 2;
        game().tutorial.restart_tutorials = true;
        Step();
        EXPECT_EQ(game().tutorial.enemy01_tutorial, hintsOn ? 0 : 2);
        // With hints off the request is left standing rather than dropped: the flag stays up and
        // the count stays at 2.
        EXPECT_EQ(game().tutorial.restart_tutorials, !hintsOn);
    }
}

TEST_F(TutorialTest, ShortDistancesAreHiddenOnlyWhileHintsAreOn) {
    struct Row {
        bool hintsOn;
        float distance;
        bool hidden;
    };
    // The limit itself is shown: 1.5 is hidden, 2.0 is not.
    for (const Row row : {Row{true, 1.5f, true}, Row{true, 2.0f, false}, Row{false, 1.5f, false}}) {
        game().tutorial.tutorial = row.hintsOn;
        EXPECT_EQ(game().tutorial.HidesDistance(row.distance), row.hidden) << row.hintsOn << " " << row.distance;
    }
}

TEST_F(TutorialTest, FwumpHintIsAPictureWithoutWords) {
    EXPECT_NE(tutorialObject.GetComponent<Tutorial>(), nullptr);
    engine::GameObject& hint = engine.scene().Instantiate(kPlayerInstructTemplate, glm::vec3(0.0f));
    Step();
    std::vector<engine::TextLabel*> labels;
    std::vector<engine::SpriteRenderer*> shapes;
    std::vector<engine::ParticleSystem*> pulses;
    hint.GetComponentsInChildren(labels);
    hint.GetComponentsInChildren(shapes);
    hint.GetComponentsInChildren(pulses);
    EXPECT_TRUE(labels.empty());
    EXPECT_FALSE(shapes.empty());
    EXPECT_FALSE(pulses.empty());
    // The root must still be where it was instantiated after a frame has run.
    EXPECT_EQ(hint.transform.Position(), glm::vec3(0.0f));
}

}  // namespace
