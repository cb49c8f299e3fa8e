/*
 * Builds level pieces from small hand-written definitions and checks the objects they turn into:
 * colliders, tags, looks, culling bands and hook calls. Build registers a definition and
 * instantiates it under a shared track object, and Named then searches the built tree for parts.
 * Entry positions are relative to the piece, so a wall at (-4, 0) in a piece built at (0, 16, 0)
 * is expected at (-4, 16, 0). The tower test also steps the engine to watch culling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/levels/level_piece_builder.h"
#include "game/game_context.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/round/camera_follow.h"
#include "game/round/cull_level_piece.h"
#include "game/round/move_level_piece.h"

namespace {

using engine::GameObject;

SolidEntry Box(glm::vec2 position, glm::vec2 size) {
    SolidEntry solid;
    solid.position = position;
    solid.size = size;
    return solid;
}

// Walks the tree depth first, so a match comes before matches beneath it and siblings keep their
// order in Children(). The tests index the result on that basis: walls[1] is the second entry of
// piece.walls. The root itself isn't tested for the name.
std::vector<GameObject*> Named(const GameObject& root, const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* child : root.Children()) {
        if (child->name == name) found.push_back(child);
        for (GameObject* deeper : Named(*child, name)) found.push_back(deeper);
    }
    return found;
}

class LevelPieceBuilderTest : public testing::Test {
protected:
    LevelPieceBuilderTest() {}

    // Registration must come before Instantiate, which is given only the piece's name. The
    // returned reference points into the scene, so it goes stale once the piece is destroyed.
    GameObject& Build(const PieceDefinition& piece, glm::vec3 at, PieceEntryHooks hooks = {}) {
        RegisterLevelPieces(engine.scene(), {piece}, std::move(hooks));
        return engine.scene().Instantiate(piece.name, at, &track);
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine{1};
    // Initialised from engine, so it must stay declared after it: members are constructed in
    // declaration order.
    GameObject& track = engine.scene().CreateObject("Levelpieces");
};

TEST_F(LevelPieceBuilderTest, EntriesBecomeDeadlySafeDrawnAndFinishingParts) {
    PieceDefinition piece;
    piece.name = "mixed";
    piece.walls = {Box({-4, 0}, {1, 8})};
    SolidEntry bumper;
    bumper.shape = SolidShape::Circle;
    bumper.position = {1, 2};
    bumper.radius = 0.6f;
    piece.walls.push_back(bumper);
    SolidEntry wedge;
    wedge.shape = SolidShape::Polygon;
    wedge.points = {{-3.6f, -1}, {-2, 0}, {-3.6f, 1}};
    piece.walls.push_back(wedge);
    piece.platforms = {Box({0, -3.7f}, {3, 0.4f})};
    piece.decorations.emplace_back();
    piece.finishLine = FinishLineEntry{{0, 0.2f}, {7, 0.4f}};

    GameObject& root = Build(piece, {0, 16, 0});
    EXPECT_NE(root.GetComponent<Cull_Level_Piece>(), nullptr);
    const auto walls = Named(root, "Wall");
    ASSERT_EQ(walls.size(), 3u);
    for (GameObject* wall : walls) {
        EXPECT_EQ(wall->tag, "KillPlayer");
        EXPECT_NE(wall->GetComponent<engine::SpriteRenderer>(), nullptr);
    }
    EXPECT_EQ(walls[0]->GetComponent<engine::BoxCollider2D>()->Size(), glm::vec2(1, 8));
    EXPECT_EQ(walls[0]->transform.Position(), glm::vec3(-4, 16, 0));
    EXPECT_FLOAT_EQ(walls[1]->GetComponent<engine::CircleCollider2D>()->Radius(), 0.6f);
    EXPECT_NE(walls[2]->GetComponent<engine::PolygonCollider2D>(), nullptr);

    GameObject* platform = Named(root, "Platform").at(0);
    EXPECT_TRUE(platform->tag.empty());
    EXPECT_NE(platform->GetComponent<engine::BoxCollider2D>(), nullptr);
    GameObject* decoration = Named(root, "Decoration").at(0);
    EXPECT_EQ(decoration->GetComponent<engine::Collider2D>(), nullptr);

    GameObject* line = Named(root, "FinishLine").at(0);
    EXPECT_EQ(line->tag, "FinishLine");
    EXPECT_FALSE(line->GetComponent<engine::BoxCollider2D>()->IsTrigger()) << "the player wins on a solid contact";
}

// Rec. 709 luminance weights, applied to the components as stored: full green gives 0.7152, full
// blue 0.0722. Alpha plays no part.
float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// The distance from `p` to the line through a and b.
float DistanceToLine(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    // With a unit direction the cross product's size is the distance itself. For a = (0, 0), b =
    // (4, 0) and p = (1, 2), the result is |1 * 2 - 0 * 1| = 2. The points a and b must differ, or
    // normalizing divides by zero.
    const glm::vec2 along = glm::normalize(b - a);
    return std::abs(along.x * (p.y - a.y) - along.y * (p.x - a.x));
}

// Deadly solids are a bright rim round a dark core; a safe ledge is rounded and lit along its top.
TEST_F(LevelPieceBuilderTest, DeadlySolidsGetADarkCoreWithinTheirRimAndLedgesALitTop) {
    PieceDefinition piece;
    piece.name = "looks";
    piece.walls = {Box({-4, 0}, {1, 8}), Box({2, 0}, {0.2f, 3})};
    SolidEntry wedge;
    wedge.shape = SolidShape::Polygon;
    wedge.points = {{-3.6f, -3}, {-1.9f, -1.5f}, {-3.6f, 0}};
    piece.walls.push_back(wedge);
    // Copied from the wedge, so the shape stays a polygon and only the points change. The
    // triangle's largest inscribed circle has a radius of about 0.097, less than the 0.14 rim, so
    // no inner triangle fits.
    SolidEntry spike = wedge;
    spike.points = {{0, 0}, {3, 0.1f}, {0, 0.2f}};
    piece.walls.push_back(spike);
    for (SolidEntry& wall : piece.walls) wall.color = {1.0f, 0.24f, 0.68f, 1.0f};
    piece.platforms = {Box({0, -3.7f}, {3, 0.4f})};
    piece.platforms[0].color = {0.35f, 0.4f, 0.55f, 1.0f};

    GameObject& root = Build(piece, {0, 0, 0});
    const auto walls = Named(root, "Wall");
    ASSERT_EQ(walls.size(), 4u);
    const engine::SpriteRenderer& rim = *walls[0]->GetComponent<engine::SpriteRenderer>();
    const GameObject* boxCore = walls[0]->FindChild("Core");
    ASSERT_NE(boxCore, nullptr);
    const engine::SpriteRenderer& core = *boxCore->GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(Luminance(core.color), 0.7f * Luminance(rim.color));
    // The rim takes 0.14 from both sides, leaving 1 - 0.28 = 0.72 by 8 - 0.28 = 7.72. By the same
    // sum the second wall, 0.2 wide, would come out at -0.08.
    EXPECT_NEAR(core.shape.size.x, 1.0f - 2.0f * 0.14f, 1e-5f);
    EXPECT_NEAR(core.shape.size.y, 8.0f - 2.0f * 0.14f, 1e-5f);
    EXPECT_EQ(walls[1]->FindChild("Core"), nullptr) << "too thin to hold a core";
    EXPECT_EQ(walls[3]->FindChild("Core"), nullptr) << "a sharp sliver would turn inside out";

    const GameObject* wedgeCore = walls[2]->FindChild("Core");
    ASSERT_NE(wedgeCore, nullptr);
    const std::vector<glm::vec2>& inner = wedgeCore->GetComponent<engine::SpriteRenderer>()->shape.points;
    ASSERT_EQ(inner.size(), 3u);
    for (const glm::vec2& p : inner) {
        // The modulo closes the outline: edge 2 runs from point 2 back to point 0.
        for (size_t edge = 0; edge < 3; ++edge) {
            EXPECT_GE(DistanceToLine(p, wedge.points[edge], wedge.points[(edge + 1) % 3]), 0.14f - 1e-4f);
        }
    }

    const GameObject* ledge = Named(root, "Platform").at(0);
    EXPECT_EQ(ledge->GetComponent<engine::SpriteRenderer>()->shape.kind, engine::ShapeKind::RoundedRectangle);
    const GameObject* lip = ledge->FindChild("Lip");
    ASSERT_NE(lip, nullptr);
    EXPECT_GT(lip->transform.localPosition.y, 0.0f);
    EXPECT_GT(Luminance(lip->GetComponent<engine::SpriteRenderer>()->color),
              Luminance(ledge->GetComponent<engine::SpriteRenderer>()->color));
}

TEST_F(LevelPieceBuilderTest, TallPieceLeavesBandByBandThenGoes) {
    PieceDefinition tower;
    tower.name = "tower";
    tower.height = 32;
    for (int band = 0; band < 4; ++band) tower.walls.push_back(Box({4, 8.0f * band}, {1, 8}));
    MovingEntry lift;
    lift.part = Box({0, 15}, {2, 0.5f});
    lift.moveOnY = true;
    lift.minY = 15;
    lift.maxY = 18;
    lift.alwaysTheSame = true;
    tower.moving = {lift};

    GameObject& root = Build(tower, {0, 40, 0});
    ASSERT_EQ(root.Children().size(), 4u);
    EXPECT_EQ(root.GetComponent<Cull_Level_Piece>(), nullptr);
    // The lift's travel tops out in band 2, so it moves in that band's coordinates.
    GameObject* liftObject = Named(root, "MovingWall").at(0);
    EXPECT_EQ(liftObject->Parent()->name, "tower_band2");
    const auto* mover = liftObject->GetComponent<Move_LevelPiece>();
    // The lift's range of 15 to 18 is given from the piece's origin; less band 2's offset of 16 it
    // becomes -1 to 2. The world position is unaffected: 40 + 15 = 55.
    EXPECT_FLOAT_EQ(mover->minY, -1);
    EXPECT_FLOAT_EQ(mover->maxY, 2);
    EXPECT_EQ(liftObject->transform.Position(), glm::vec3(0, 55, 0));

    // Band 1 stands at 40 + 8 = 48, which is 32.01 below the camera's height, while band 2 at 56
    // is 24.01 below. One frame therefore has to drop bands 0 and 1 and keep the other two.
    game().camera.cameraGlobalHeight = 40 + 8 + 32.01f;  // band 1 is just past the line
    engine.Frame(1.0f / 60.0f);
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children()[0]->name, "tower_band2");

    game().camera.cameraGlobalHeight = 200;
    engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(root.Children().empty());
    // The handle is taken while root still exists, because the next frame destroys the object and
    // leaves the reference dangling. The emptied root is expected to go one frame after its last
    // bands.
    const engine::ObjectHandle handle = root.Handle();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LevelPieceBuilderTest, SpawnerAndHazardEntriesReachTheirHooksInPlace) {
    PieceDefinition piece;
    piece.name = "hazardous";
    SpawnerEntry spawner;
    spawner.position = {0, -1};
    spawner.enemies[3].spawnable = true;
    piece.spawners = {spawner};
    HazardEntry rail;
    rail.kind = 4;
    rail.position = {1.5f, 2};
    rail.rotation = 180;
    rail.scale = 0.5f;
    rail.goingRight = false;
    piece.hazards = {rail};

    std::vector<std::pair<GameObject*, bool>> spawners;
    std::vector<std::pair<GameObject*, int>> hazards;
    PieceEntryHooks hooks;
    // The hooks capture the local vectors by reference, so they must not run after this test
    // returns. No frame is stepped before the checks, so both calls have to happen during Build.
    hooks.spawner = [&](GameObject& object, const SpawnerEntry& entry) {
        spawners.emplace_back(&object, entry.enemies[3].spawnable);
    };
    hooks.hazard = [&](GameObject& object, const HazardEntry& entry) { hazards.emplace_back(&object, entry.kind); };
    Build(piece, {0, 24, 0}, hooks);

    ASSERT_EQ(spawners.size(), 1u);
    EXPECT_TRUE(spawners[0].second);
    EXPECT_EQ(spawners[0].first->transform.Position(), glm::vec3(0, 23, 0));
    ASSERT_EQ(hazards.size(), 1u);
    EXPECT_EQ(hazards[0].second, 4);
    GameObject& hazard = *hazards[0].first;
    EXPECT_EQ(hazard.transform.Position(), glm::vec3(1.5f, 26, 0));
    EXPECT_NEAR(hazard.transform.LocalEulerZ(), 180, 1e-3);
    EXPECT_EQ(hazard.transform.localScale, glm::vec3(0.5f));
}

}  // namespace
