/*
 * Runs batches of spawners and checks which hazard kinds they create, at what local positions, and
 * what gets logged when they create none. Spawners hangs choosers built from one entry on the
 * piece and runs the frame in which they start, so difficulty and mode must be set before it;
 * Spawned copies out their children and clears the batch. Because the choice is random, most
 * checks compare the set of results from many spawners.
 */
#include <set>

#include "content/hazards/hazard_entries.h"
#include "engine/core/scene.h"
#include "game/hazard/enemy_spawn_chooser.h"
#include "game/hazard/hazard_fixture.h"

namespace {

constexpr glm::vec3 kTop{-2.0f, 2.5f, 2.0f};
constexpr glm::vec3 kMiddle{-1.5f, 0.0f, 1.5f};
constexpr glm::vec3 kBottom{-1.0f, -2.5f, 1.0f};

SpawnSlots AllSlots() { return {true, {1.0f, 1.0f, 1.0f}, {kTop, kMiddle, kBottom}}; }

SpawnerEntry Allowing(std::initializer_list<int> kinds) {
    SpawnerEntry entry;
    // Kinds count from 1 and the array from 0, so a kind of 0 would wrap to a huge index.
    for (int kind : kinds) entry.enemies[size_t(kind - 1)] = AllSlots();
    return entry;
}

class EnemySpawnChooserTest : public HazardFixture {
protected:
    EnemySpawnChooserTest() { PlaySurvival(); }

    // Spawners that start this frame, reading `difficulty`.
    std::vector<engine::GameObject*> Spawners(const SpawnerEntry& entry, int difficulty, int count) {
        game().round.survivalDifficulty = difficulty;
        std::vector<engine::GameObject*> spawners;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& spawner = engine.scene().CreateObject("Spawner", &piece);
            AddEnemySpawner(spawner, entry);
            spawners.push_back(&spawner);
        }
        Frame();
        return spawners;
    }
    // What `count` spawners created, by template name and local position; the spawners go afterwards.
    struct Spawn {
        std::string kind;
        glm::vec3 position;
    };
    std::vector<Spawn> Spawned(const SpawnerEntry& entry, int difficulty = 30, int count = 120) {
        std::vector<Spawn> spawns;
        for (engine::GameObject* spawner : Spawners(entry, difficulty, count)) {
            for (engine::GameObject* child : spawner->Children()) spawns.push_back({child->name, child->transform.localPosition});
            engine.scene().Destroy(*spawner);
        }
        Frame();
        return spawns;
    }
    std::set<std::string> KindsSpawned(const SpawnerEntry& entry, int difficulty) {
        std::set<std::string> kinds;
        for (const Spawn& spawn : Spawned(entry, difficulty)) kinds.insert(spawn.kind);
        return kinds;
    }
};

TEST_F(EnemySpawnChooserTest, KindsUnlockOnlyPastTheirGate) {
    struct Case {
        int difficulty;
        std::set<std::string> kinds;
    };
    // The cases pin two gates exactly: kind 2 is closed at 3 and open at 4, kind 5 closed at 20
    // and open at 21. Kind 3 may open anywhere from 5 to 12 and kind 4 from 13 to 20 without
    // failing here.
    const SpawnerEntry all = Allowing({1, 2, 3, 4, 5});
    for (const Case& c : {Case{2, {"Enemy_01"}},
                          Case{3, {"Enemy_01"}},
                          Case{4, {"Enemy_01", "Enemy_02"}},
                          Case{12, {"Enemy_01", "Enemy_02", "Enemy_03"}},
                          Case{20, {"Enemy_01", "Enemy_02", "Enemy_03", "Enemy_04"}},
                          Case{21, {"Enemy_01", "Enemy_02", "Enemy_03", "Enemy_04", "Enemy_05"}}}) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(KindsSpawned(all, c.difficulty), c.kinds);
    }
}

TEST_F(EnemySpawnChooserTest, PicksOnlyKindsThePieceAllows) {
    EXPECT_EQ(KindsSpawned(Allowing({3, 5}), 40), (std::set<std::string>{"Enemy_03", "Enemy_05"}));
}

TEST_F(EnemySpawnChooserTest, NoUnlockedKindLogsAndLeavesTheSlotEmpty) {
    // Both allowed kinds are still locked at difficulty 3, kind 2 by a single step.
    const auto spawners = Spawners(Allowing({2, 5}), 3, 1);
    EXPECT_TRUE(spawners[0]->Children().empty());
    EXPECT_TRUE(Logged("HEY DUMMY"));
}

TEST_F(EnemySpawnChooserTest, ChallengeSpawnersCreateNothing) {
    game().menu.playingSurvival = false;
    game().menu.playingChallenge = true;
    EXPECT_TRUE(Spawned(Allowing({1, 2, 3, 4, 5}), 30, 20).empty());
    // Tells this apart from a survival spawner that finds no unlocked kind, which logs the line.
    EXPECT_FALSE(Logged("HEY DUMMY"));
}

TEST_F(EnemySpawnChooserTest, PositionsFollowTheKind) {
    // One slot each, so every spawn of a kind uses kMiddle.
    for (int kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        SpawnerEntry entry;
        entry.enemies[size_t(kind - 1)] = {true, {0.0f, 1.0f, 0.0f}, {kTop, kMiddle, kBottom}};
        std::set<float> xs;
        for (const Spawn& spawn : Spawned(entry)) {
            const glm::vec3 local = spawn.position;
            EXPECT_EQ(local.y, kMiddle.y);
            EXPECT_EQ(local.z, 0.0f);
            EXPECT_GE(local.x, kMiddle.x);
            EXPECT_LE(local.x, kMiddle.z);
            xs.insert(local.x);
        }
        // Kind 4 sits at x 0, kind 5 takes one of the band's two ends, and the others land between
        // them, with more than 50 different values expected from 120 spawners.
        switch (kind) {
            case 4: EXPECT_EQ(xs, std::set<float>{0.0f}); break;
            case 5: EXPECT_EQ(xs, (std::set<float>{kMiddle.x, kMiddle.z})); break;
            default: EXPECT_GT(xs.size(), 50u);  // spread across the band
        }
    }
}

TEST_F(EnemySpawnChooserTest, OnlySlotsFlaggedExactlyOneAreUsed) {
    struct Case {
        glm::vec3 flags;
        std::set<float> heights;
    };
    // A flag must equal 1: in the third case 0.5 and 2 both leave their slots out, so -2.5 is the
    // one height left. With no usable slot nothing spawns, and nothing is logged either.
    for (const Case& c : {Case{{1.0f, 0.0f, 1.0f}, {kTop.y, kBottom.y}}, Case{{0.0f, 1.0f, 0.0f}, {kMiddle.y}},
                          Case{{0.5f, 2.0f, 1.0f}, {kBottom.y}}, Case{{0.0f, 0.0f, 0.0f}, {}}}) {
        SCOPED_TRACE(testing::Message() << c.flags.x << " " << c.flags.y << " " << c.flags.z);
        SpawnerEntry entry;
        entry.enemies[0] = {true, c.flags, {kTop, kMiddle, kBottom}};
        std::set<float> heights;
        for (const Spawn& spawn : Spawned(entry, 30, 60)) heights.insert(spawn.position.y);
        EXPECT_EQ(heights, c.heights);
    }
    EXPECT_FALSE(Logged("HEY DUMMY"));
}

TEST_F(EnemySpawnChooserTest, AnAllowedSlotWithoutItsPositionIsReportedNotSpawned) {
    SpawnerEntry entry;
    // Slot 3 is flagged but the list holds one position, so index 2 lies past its end.
    entry.enemies[0] = {true, {0.0f, 0.0f, 1.0f}, {kTop}};
    EXPECT_TRUE(Spawned(entry, 30, 1).empty());
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("slot 3 of kind 1"), std::string::npos) << logLines.back();
}

TEST_F(EnemySpawnChooserTest, HazardKeepsItsTemplateTurnAndScaleUnderTheSpawner) {
    game().menu.playingSurvival = false;  // no draws of the hazard's own
    engine::GameObject& spawner = engine.scene().CreateObject("Spawner", &piece);
    spawner.transform.localScale = glm::vec3(2.0f);
    auto& chooser = AddEnemySpawner(spawner, Allowing({2}));
    // Indexed by kind minus 1, so kind 1 gets an empty list. SpawnEnemy is called directly, with
    // no frame run first.
    chooser.enemy_Positions = {{}, {kTop, kMiddle, kBottom}};
    chooser.SpawnEnemy(2);
    ASSERT_EQ(spawner.Children().size(), 1u);
    const engine::GameObject& saw = *spawner.Children()[0];
    EXPECT_EQ(saw.name, "Enemy_02");
    EXPECT_FLOAT_EQ(saw.transform.localScale.x, 0.15f);
    // The template's 0.15 times the spawner's 2.
    EXPECT_FLOAT_EQ(saw.transform.LossyScale().x, 0.3f);
}

}  // namespace
