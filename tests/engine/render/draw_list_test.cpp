/*
 * Builds draw lists from small scenes and checks which items come out, in what order and with what
 * geometry. Sprites and labels are set up in a RenderTestScene, Build collects what the camera
 * would draw, and an item's kind tells whether it points into the vertices, texts or discs of the
 * list. Covered are sorting, leaving out what is out of sight or behind an opaque cover, mesh
 * changes, discs and glows, and drawing bodies between physics steps.
 */
#include "engine/render/draw_list.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/text_label.h"
#include "render_test_scene.h"

namespace engine {
namespace {

using testing::RenderTestScene;

// Sprites tell themselves apart by their red channel.
std::vector<float> RedsInDrawOrder(const DrawList& list) {
    std::vector<float> reds;
    for (const DrawItem& item : list.Items()) {
        // Text, disc and glow items are skipped. The first vertex stands for the whole item, as a
        // sprite has one colour, so a triangle item needs at least one vertex here.
        if (item.kind == DrawItem::Kind::Triangles) reds.push_back(list.VerticesOf(item).front().color.r);
    }
    return reds;
}

TEST(DrawListTest, SortsByLayerThenOrderThenCreation) {
    RenderTestScene scene;
    SpriteRenderer& ui = scene.AddSprite("ui", {0.1f, 0, 0, 1});
    SpriteRenderer& defaultFirst = scene.AddSprite("default first", {0.2f, 0, 0, 1});
    SpriteRenderer& defaultLater = scene.AddSprite("default later", {0.3f, 0, 0, 1});
    SpriteRenderer& background = scene.AddSprite("background", {0.4f, 0, 0, 1});
    SpriteRenderer& defaultBehind = scene.AddSprite("default behind", {0.5f, 0, 0, 1});
    ASSERT_TRUE(ui.SetSortingLayer("UI"));
    ASSERT_TRUE(background.SetSortingLayer("Background"));
    background.sortingOrder = 100;
    defaultFirst.sortingOrder = 5;
    defaultLater.sortingOrder = 5;
    defaultBehind.sortingOrder = -1;

    // Layer comes first: the background leads despite its order of 100, and the UI sprite ends up
    // last although it was created first. Within the default layer -1 comes before 5, and the two
    // at 5 keep the order in which they were created.
    EXPECT_EQ(RedsInDrawOrder(scene.Build()), (std::vector<float>{0.4f, 0.5f, 0.2f, 0.3f, 0.1f}));
}

TEST(DrawListTest, TextSortsAmongShapes) {
    RenderTestScene scene;
    SpriteRenderer& front = scene.AddSprite("front");
    front.sortingOrder = 2;
    scene.engine.scene().CreateObject("label").AddComponent<TextLabel>("Hi").sortingOrder = 1;
    scene.AddSprite("back");

    const DrawList& list = scene.Build();
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_EQ(list.Items()[0].kind, DrawItem::Kind::Triangles);
    EXPECT_EQ(list.Items()[1].kind, DrawItem::Kind::Text);
    // For a text item, first is the index into Texts() rather than into the vertices.
    EXPECT_EQ(list.Texts()[list.Items()[1].first].text, "Hi");
    EXPECT_EQ(list.Items()[2].kind, DrawItem::Kind::Triangles);
}

TEST(DrawListTest, UnknownSortingLayerIsRefusedAndKeepsTheCurrentOne) {
    RenderTestScene scene;
    SpriteRenderer& sprite = scene.AddSprite("sprite");
    ASSERT_TRUE(sprite.SetSortingLayer("Foreground"));
    EXPECT_FALSE(sprite.SetSortingLayer("Foregrund"));
    EXPECT_EQ(sprite.SortingLayerName(), "Foreground");
}

TEST(DrawListTest, OnlyLiveRenderersDraw) {
    RenderTestScene scene;
    SpriteRenderer& hidden = scene.AddSprite("hidden");
    SpriteRenderer& disabled = scene.AddSprite("disabled");
    SpriteRenderer& transparent = scene.AddSprite("transparent", colors::kClear);
    scene.AddSprite("shown");
    hidden.gameObject().SetActive(false);
    disabled.SetEnabled(false);
    (void)transparent;

    // An inactive object, a disabled component and a fully transparent colour each keep a sprite
    // out, leaving the one shown. Destroying the hidden object must not change that.
    EXPECT_EQ(scene.Build().Items().size(), 1u);
    scene.engine.scene().Destroy(hidden.gameObject());
    scene.RunFrames(1);
    EXPECT_EQ(scene.Build().Items().size(), 1u);
}

TEST(DrawListTest, SpritesFollowTheirTransformAndFlip) {
    RenderTestScene scene;
    SpriteRenderer& sprite = scene.AddSprite("triangle");
    sprite.shape.kind = ShapeKind::Triangle;
    // The tip is 1 above the centre, doubled by the scale to 2, so it stands at 1 + 2 = 3;
    // flipped, it hangs at 1 - 2 = -1.
    sprite.shape.size = {2.0f, 2.0f};
    sprite.transform().localPosition = {5.0f, 1.0f, 0.0f};
    sprite.transform().localScale = {2.0f, 2.0f, 1.0f};
    // The triangle's tip is its first vertex.
    EXPECT_EQ(scene.Build().Vertices().front().position, glm::vec2(5.0f, 3.0f));
    sprite.flipY = true;
    EXPECT_EQ(scene.Build().Vertices().front().position, glm::vec2(5.0f, -1.0f));
}

TEST(DrawListTest, ScreenSpaceRenderersMoveWithTheCamera) {
    RenderTestScene scene;
    SpriteRenderer& world = scene.AddSprite("world");
    SpriteRenderer& overlay = scene.AddSprite("overlay");
    overlay.screenSpace = true;
    // Up by less than the view's half height, so the world sprite is still in sight.
    scene.camera->transform().localPosition = {0.0f, 3.0f, -10.0f};

    const DrawList& list = scene.Build();
    ASSERT_EQ(list.Items().size(), 2u);
    // The mean of the vertices gives a sprite's centre, as its shape is symmetric. The overlay's
    // comes out at the camera's y of 3, since it is placed relative to the camera, while the world
    // sprite stays at 0.
    const auto centreY = [&](size_t index) {
        float sum = 0.0f;
        for (const Vertex& vertex : list.VerticesOf(list.Items()[index])) sum += vertex.position.y;
        return sum / static_cast<float>(list.Items()[index].count);
    };
    EXPECT_NEAR(centreY(0), 0.0f, 1e-4f);
    EXPECT_NEAR(centreY(1), 3.0f, 1e-4f);
    (void)world;
}

// The camera sees 5 units up and down and 5 x 16/9 to each side.
TEST(DrawListTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    struct Case {
        const char* what;
        glm::vec2 position;
        glm::vec2 size;
        float degrees;
        bool drawn;
    };
    // Extents decide, not centres. The square at y = 5.4 reaches down to 4.9 and is drawn, while
    // the one at 6 ends at 5.5. The bar at 7 reaches down by 3 when upright, to 4, but by 0.25
    // when flat, to 6.75.
    const Case cases[] = {
        {"inside", {0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, true},
        {"above", {0.0f, 6.0f}, {1.0f, 1.0f}, 0.0f, false},
        {"left", {-10.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, false},
        {"reaching in from above", {0.0f, 5.4f}, {1.0f, 1.0f}, 0.0f, true},
        {"a long bar turned into sight", {0.0f, 7.0f}, {6.0f, 0.5f}, 90.0f, true},
        {"the same bar lying flat", {0.0f, 7.0f}, {6.0f, 0.5f}, 0.0f, false},
    };
    for (const Case& c : cases) {
        RenderTestScene scene;
        SpriteRenderer& sprite = scene.AddSprite(c.what);
        sprite.shape.size = c.size;
        sprite.transform().localPosition = {c.position, 0.0f};
        sprite.transform().SetLocalEulerZ(c.degrees);
        EXPECT_EQ(scene.Build().Items().size(), c.drawn ? 1u : 0u) << c.what;
    }
}

// The camera sees 10 units of height and 16/9 of that across.
TEST(DrawListTest, WhatAnOpaqueShapeOverTheWholeViewHidesIsLeftOut) {
    struct Case {
        const char* what;
        ShapeKind kind;
        glm::vec2 size;
        float alpha;
        float degrees;
        bool hides;
    };
    // The view is about 17.78 by 10, with its corners about 10.2 from the middle. The 30-unit
    // square and disc both contain a circle of radius 15, so they cover it at any angle; a width
    // of 17 leaves strips at the sides, and the ring's hole is larger than the view.
    const Case cases[] = {
        {"an opaque rectangle as large as the view", ShapeKind::Rectangle, {10.0f * 16.0f / 9.0f, 10.0f}, 1.0f, 0.0f, true},
        {"a larger one turned a little", ShapeKind::Rectangle, {30.0f, 30.0f}, 1.0f, 10.0f, true},
        {"one a little short of the view", ShapeKind::Rectangle, {17.0f, 10.0f}, 1.0f, 0.0f, false},
        {"a see-through one", ShapeKind::Rectangle, {30.0f, 30.0f}, 0.99f, 0.0f, false},
        {"a ring with the view in its hole", ShapeKind::Ring, {60.0f, 60.0f}, 1.0f, 0.0f, false},
        {"a disc around the view", ShapeKind::Circle, {30.0f, 30.0f}, 1.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        RenderTestScene scene;
        // The cover keeps order 0, between the two others, so it can hide this one but not the
        // sprite in front.
        scene.AddSprite("behind", {0.1f, 0, 0, 1}).sortingOrder = -1;
        SpriteRenderer& cover = scene.AddSprite(c.what, {0.2f, 0, 0, c.alpha});
        cover.shape.kind = c.kind;
        cover.shape.size = c.size;
        cover.shape.thickness = 1.0f;
        cover.transform().SetLocalEulerZ(c.degrees);
        scene.AddSprite("in front", {0.3f, 0, 0, 1}).sortingOrder = 1;

        const std::vector<float> expected =
            c.hides ? std::vector<float>{0.2f, 0.3f} : std::vector<float>{0.1f, 0.2f, 0.3f};
        EXPECT_EQ(RedsInDrawOrder(scene.Build()), expected) << c.what;
        // When nothing is hidden the first item is the sprite behind, which does not cover the
        // view.
        EXPECT_EQ(scene.Build().Items().front().coversView, c.hides) << c.what;
    }
}

TEST(DrawListTest, AnItemIsOpaqueWhenEveryVertexIsAfterItsTint) {
    DrawList list;
    const Vertex solid[] = {{{0, 0}, colors::kWhite}, {{1, 0}, colors::kWhite}, {{0, 1}, colors::kWhite}};
    const Vertex fading[] = {{{0, 0}, colors::kWhite}, {{1, 0}, colors::kWhite}, {{0, 1}, colors::kClear}};
    list.AddTriangles({}, solid);
    // A tint of half alpha makes solid vertices see-through; in the third item a single clear
    // vertex is enough.
    list.AddTriangles({}, solid, {}, colors::kWhite.WithAlpha(0.5f));
    list.AddTriangles({}, fading);
    ASSERT_EQ(list.Items().size(), 3u);
    EXPECT_TRUE(list.Items()[0].opaque);
    EXPECT_FALSE(list.Items()[1].opaque);
    EXPECT_FALSE(list.Items()[2].opaque);
}

TEST(DrawListTest, ASpriteKeepsItsMeshUntilItsShapeChanges) {
    RenderTestScene scene;
    SpriteRenderer& sprite = scene.AddSprite("ring");
    sprite.shape.kind = ShapeKind::Ring;
    sprite.shape.size = {2.0f, 2.0f};
    const size_t ringVertices = scene.Build().Vertices().size();
    sprite.color = Color{1.0f, 0.0f, 0.0f, 0.5f};
    // A colour change must show in the next list although the shape is the same.
    EXPECT_EQ(scene.Build().Vertices().front().color, sprite.color);
    sprite.shape.kind = ShapeKind::Rectangle;
    // A rectangle is two triangles of three vertices, so 6 shows that the ring's mesh has been
    // replaced.
    EXPECT_EQ(scene.Build().Vertices().size(), 6u);
    sprite.shape.kind = ShapeKind::Ring;
    sprite.shape.segments = 8;
    EXPECT_LT(scene.Build().Vertices().size(), ringVertices);

    // Changed out of sight, it shows its new shape when it comes back.
    sprite.transform().localPosition = {0.0f, 50.0f, 0.0f};
    sprite.shape.kind = ShapeKind::Rectangle;
    EXPECT_TRUE(scene.Build().Items().empty());
    sprite.transform().localPosition = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(scene.Build().Vertices().size(), 6u);
}

TEST(DrawListTest, AGlowIsOneItemPlacingTheUnitDiscOverItsSize) {
    RenderTestScene scene;
    SpriteRenderer& glow = scene.AddSprite("glow", {1.0f, 0.5f, 0.0f, 0.4f});
    glow.shape.kind = ShapeKind::Glow;
    glow.shape.size = {4.0f, 2.0f};
    glow.transform().localPosition = {3.0f, 1.0f, 0.0f};
    glow.transform().SetLocalEulerZ(90.0f);

    const DrawList& list = scene.Build();
    ASSERT_EQ(list.Items().size(), 1u);
    ASSERT_EQ(list.Items()[0].kind, DrawItem::Kind::Glow);
    EXPECT_TRUE(list.Vertices().empty());
    const DiscItem& drawn = list.Discs()[list.Items()[0].first];
    EXPECT_EQ(drawn.color, glow.color);
    // The disc's point (1, 0) is the end of its x axis: half the width of 4 is 2, turned by 90
    // degrees to point up, from (3, 1) to (3, 3).
    const glm::vec2 top = drawn.placement.Apply({1.0f, 0.0f});
    EXPECT_NEAR(top.x, 3.0f, 1e-5f);
    EXPECT_NEAR(top.y, 3.0f, 1e-5f) << "the long axis, turned upright";
    EXPECT_NEAR(glm::length(drawn.placement.axisY), 1.0f, 1e-5f);

    // Turned upright, the glow reaches 2 below its centre, to 5.1, just above the view's edge at
    // 5.
    glow.transform().localPosition = {3.0f, 7.1f, 0.0f};
    EXPECT_TRUE(scene.Build().Items().empty()) << "out of sight";
    glow.transform().localPosition = {0.0f, 0.0f, 0.0f};
    glow.color.a = 0.0f;
    EXPECT_TRUE(scene.Build().Items().empty()) << "invisible";
}

// The larger half size decides: a height of 1.5 gives 0.75 * 72 = 54 pixels and stays a disc, a
// height of 2 gives 72 and becomes triangles. The width is 1 in both cases.
TEST(DrawListTest, ACircleIsADiscUntilItIsLargeOnScreen) {
    // The test camera shows 72 pixels to a unit.
    for (const auto& [size, disc] : {std::pair{glm::vec2{1.0f, 1.5f}, true}, std::pair{glm::vec2{1.0f, 2.0f}, false}}) {
        RenderTestScene scene;
        SpriteRenderer& circle = scene.AddSprite("circle", {0.1f, 0.9f, 0.5f, 1.0f});
        circle.shape.kind = ShapeKind::Circle;
        circle.shape.size = size;
        circle.transform().localPosition = {-2.0f, 1.0f, 0.0f};
        const DrawList& list = scene.Build();
        ASSERT_EQ(list.Items().size(), 1u);
        if (!disc) {
            EXPECT_EQ(list.Items()[0].kind, DrawItem::Kind::Triangles) << "72 pixels in radius";
            continue;
        }
        ASSERT_EQ(list.Items()[0].kind, DrawItem::Kind::Disc);
        const DiscItem& drawn = list.Discs()[list.Items()[0].first];
        EXPECT_EQ(drawn.color, circle.color);
        EXPECT_EQ(drawn.placement.origin, glm::vec2(-2.0f, 1.0f));
        // The axes are half the size, as the disc they place has radius 1.
        EXPECT_EQ(drawn.placement.axisX, glm::vec2(0.5f, 0.0f));
        EXPECT_EQ(drawn.placement.axisY, glm::vec2(0.0f, 0.75f)) << "an ellipse filling the size";
    }
}

TEST(DrawListTest, BodiesAreDrawnBetweenTheirLastTwoPhysicsPoses) {
    RenderTestScene scene;
    SpriteRenderer& sprite = scene.AddSprite("falling");
    sprite.gameObject().AddComponent<Rigidbody2D>();
    const float step = Time::kFixedDeltaTime;
    scene.engine.Frame(step);
    const float before = sprite.transform().Position().y;
    scene.engine.Frame(1.5f * step);  // one more step, and half a step past it
    const float after = sprite.transform().Position().y;
    ASSERT_LT(after, before);

    // Half a step is left over after the second frame, so the sprite is drawn halfway between the
    // poses before and after the last step.
    const DrawList& list = scene.Build();
    float centre = 0.0f;
    for (const Vertex& vertex : list.Vertices()) centre += vertex.position.y;
    centre /= static_cast<float>(list.Vertices().size());
    EXPECT_NEAR(centre, before + 0.5f * (after - before), 1e-5f);
    EXPECT_EQ(sprite.transform().Position().y, after) << "the simulated pose stays as it was";
}

}  // namespace
}  // namespace engine
