#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

// A stretch of reading checks each transform once; the next stretch must see what was written
// between them, up the whole chain, and outside a stretch every write shows at once.
TEST(TransformTest, EachStretchOfReadingSeesWhatWasWrittenBeforeIt) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    engine::GameObject& root = scene.CreateObject("root");
    engine::GameObject& middle = scene.CreateObject("middle");
    engine::GameObject& leaf = scene.CreateObject("leaf");
    middle.SetParent(&root);
    leaf.SetParent(&middle);
    leaf.transform.localPosition = {1.0f, 0.0f, 0.0f};

    for (const float rootX : {0.0f, 5.0f, -2.0f}) {
        root.transform.localPosition.x = rootX;
        scene.BeginTransformReading();
        EXPECT_FLOAT_EQ(leaf.transform.Position().x, rootX + 1.0f);
        const uint64_t stamp = leaf.transform.Stamp();
        EXPECT_EQ(leaf.transform.Stamp(), stamp);
        scene.EndTransformReading();
    }
    middle.transform.localScale = {2.0f, 2.0f, 1.0f};
    EXPECT_FLOAT_EQ(leaf.transform.Position().x, -2.0f + 2.0f);
}

// A new parent, or none, shows at the next read: the cache must not take the new chain for the old.
TEST(TransformTest, ANewParentOrNoneShowsAtTheNextRead) {
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
    engine::GameObject& left = scene.CreateObject("left");
    engine::GameObject& right = scene.CreateObject("right");
    engine::GameObject& leaf = scene.CreateObject("leaf");
    left.transform.localPosition = {-3.0f, 0.0f, 0.0f};
    right.transform.localPosition = {4.0f, 0.0f, 0.0f};
    leaf.transform.localPosition = {1.0f, 0.0f, 0.0f};

    leaf.SetParent(&left, false);
    EXPECT_FLOAT_EQ(leaf.transform.Position().x, -2.0f);
    const uint64_t underLeft = leaf.transform.Stamp();
    leaf.SetParent(&right, false);
    EXPECT_FLOAT_EQ(leaf.transform.Position().x, 5.0f);
    EXPECT_NE(leaf.transform.Stamp(), underLeft);
    leaf.SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(leaf.transform.Position().x, 1.0f);
    EXPECT_EQ(leaf.transform.Parent(), nullptr);
}

}  // namespace
