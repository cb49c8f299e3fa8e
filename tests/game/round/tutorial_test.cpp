#include <gtest/gtest.h>

#include <vector>

#include "content/tutorial_content.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/round/tutorial.h"
#include "save/save_manager.h"

namespace {

struct TutorialTest : ::testing::Test {
    TutorialTest() { ResetRecords(); }
    ~TutorialTest() override { ResetRecords(); }
    static void ResetRecords() {
        Tutorial::ResetRecord();
        SaveManager::ResetRecord();
    }
    void Step() { engine.Frame(1.0f / 60.0f); }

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
        Tutorial::ResetRecord();
        SaveManager::timesOpened = row.timesOpened;
        Step();
        for (int death = 0; death < row.deaths; ++death) {
            Tutorial::CountDeath();
            Step();
        }
        Step();
        EXPECT_EQ(Tutorial::tutorial, row.hintsOn);
    }
}

TEST_F(TutorialTest, DeathsAreCountedUpToSix) {
    for (int death = 0; death < 9; ++death) Tutorial::CountDeath();
    EXPECT_EQ(Tutorial::roundsPlayedSinceOpened, 6);
}

TEST_F(TutorialTest, RestartRequestClearsTheHazardHintCountOnlyWhileHintsAreOn) {
    for (const bool hintsOn : {true, false}) {
        SCOPED_TRACE(testing::Message() << "hints on " << hintsOn);
        Tutorial::tutorial = hintsOn;
        Tutorial::enemy01_tutorial = 2;
        Tutorial::restart_tutorials = true;
        Step();
        EXPECT_EQ(Tutorial::enemy01_tutorial, hintsOn ? 0 : 2);
        EXPECT_EQ(Tutorial::restart_tutorials, !hintsOn);
    }
}

TEST_F(TutorialTest, ShortDistancesAreHiddenOnlyWhileHintsAreOn) {
    struct Row {
        bool hintsOn;
        float distance;
        bool hidden;
    };
    for (const Row row : {Row{true, 1.5f, true}, Row{true, 2.0f, false}, Row{false, 1.5f, false}}) {
        Tutorial::tutorial = row.hintsOn;
        EXPECT_EQ(Tutorial::HidesDistance(row.distance), row.hidden) << row.hintsOn << " " << row.distance;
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
    EXPECT_EQ(hint.transform.Position(), glm::vec3(0.0f));
}

}  // namespace
