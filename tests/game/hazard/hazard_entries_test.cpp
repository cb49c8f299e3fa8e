/*
 * Builds a level piece from a hand-written definition and checks the live components it yields.
 * BuildPiece registers the definition with the hazard hooks and instantiates it under the
 * fixture's piece; the tests then run a frame and compare the chooser or hazards found in the
 * scene with the entries they came from.
 */
#include "content/hazards/hazard_entries.h"
#include "engine/core/scene.h"
#include "game/hazard/enemy_04.h"
#include "game/hazard/enemy_05.h"
#include "game/hazard/enemy_spawn_chooser.h"
#include "game/hazard/hazard_fixture.h"

namespace {

class HazardEntriesTest : public HazardFixture {
protected:
    engine::GameObject& BuildPiece(const PieceDefinition& definition) {
        // The definition's name is the key for the lookup on the next line, so callers set it
        // first.
        RegisterLevelPieces(engine.scene(), {definition}, HazardEntryHooks());
        return engine.scene().Instantiate(definition.name, &piece);
    }
};

TEST_F(HazardEntriesTest, SpawnerEntryBecomesAChooserThatSpawnsOnTheSurvivalPiece) {
    PlaySurvival();
    game().round.survivalDifficulty = 30;
    PieceDefinition definition;
    definition.name = "Spawning Piece";
    SpawnerEntry spawner;
    spawner.position = {0.0f, 1.0f};
    // Index 3 is kind 4, and the middle slot is the one flagged.
    spawner.enemies[3] = {true, {0.0f, 1.0f, 0.0f}, {{0, 0, 0}, {-1.0f, 2.0f, 1.0f}, {0, 0, 0}}};
    definition.spawners.push_back(spawner);
    BuildPiece(definition);
    auto* chooser = engine.scene().FindComponent<Enemy_Spawn_Chooser>();
    ASSERT_NE(chooser, nullptr);
    // Read before the first frame, so the flag comes from the entry and not from the chooser
    // starting.
    EXPECT_TRUE(chooser->enemy_04_spawnable);
    Frame();
    ASSERT_EQ(chooser->gameObject().Children().size(), 1u);
    const engine::GameObject& rail = *chooser->gameObject().Children()[0];
    EXPECT_EQ(rail.name, kEnemy04Template);
    // The spawner's height 1 plus the slot's height 2.
    EXPECT_NEAR(rail.transform.Position().y, 3.0f, 1e-5f);
}

TEST_F(HazardEntriesTest, PlacedHazardTakesTheEntrysValuesAndKeepsTheRest) {
    PieceDefinition definition;
    definition.name = "Challenge Piece";
    HazardEntry rail;
    rail.kind = 4;
    rail.position = {0.0f, -1.0f};
    rail.goingRight = false;
    HazardEntry well;
    well.kind = 5;
    well.position = {2.0f, 2.0f};
    well.scale = 0.5f;
    well.maxPower = 0.5f;
    definition.hazards = {rail, well};
    BuildPiece(definition);
    Frame();
    auto* pusher = engine.scene().FindComponent<Enemy_04>();
    auto* puller = engine.scene().FindComponent<Enemy_05>();
    ASSERT_TRUE(pusher && puller);
    EXPECT_FALSE(pusher->goingRight);
    EXPECT_TRUE(pusher->arrowsLeft->ActiveSelf());
    EXPECT_NEAR(pusher->transform().Right().x, -1.0f, 1e-5f);
    EXPECT_NEAR(pusher->transform().Position().y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(puller->maxPower, 0.5f);
    // The entry sets no minPower, so the value must match a default-built component.
    EXPECT_FLOAT_EQ(puller->minPower, Enemy_05{}.minPower);
    EXPECT_FLOAT_EQ(puller->transform().LossyScale().x, 0.5f);
}

}  // namespace
