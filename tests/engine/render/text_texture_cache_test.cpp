/*
 * Checks a cache that keeps one texture per label number and asks a factory for a new one when the
 * label's look changes. Counting factories stand in for the drawing backend, so the tests read the
 * cache's decisions from how often a texture was made or redrawn. Get marks a label as used and
 * EndFrame closes a frame, which is how unused labels grow old and lose their texture.
 */
#include "engine/render/text_texture_cache.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

class FakeTexture : public TextTexture {
public:
    glm::ivec2 Size() const override { return {10, 10}; }
};

class CountingFactory : public TextTextureFactory {
public:
    // The look is ignored: the count is what the tests compare, and it shows a remake even if a
    // new texture happens to get the old one's address.
    std::unique_ptr<TextTexture> Make(const TextLook&) override {
        ++made;
        return std::make_unique<FakeTexture>();
    }
    int made = 0;
};

TEST(TextTextureCacheTest, RemakesOnlyWhenTheLookChanges) {
    CountingFactory factory;
    TextTextureCache cache(factory);
    TextLook look{"Score", Script::Latin, 32, 255, 255, 255};
    TextTexture* first = cache.Get(1, look);
    EXPECT_EQ(cache.Get(1, look), first);
    EXPECT_EQ(factory.made, 1);

    struct Change {
        const char* what;
        void (*apply)(TextLook&);
    };
    const Change changes[] = {
        {"text", [](TextLook& l) { l.text = "Best"; }},
        {"size", [](TextLook& l) { l.pixelSize = 48; }},
        {"colour", [](TextLook& l) { l.g = 0; }},
        {"script", [](TextLook& l) { l.script = Script::Japanese; }},
    };
    int expected = 1;
    // The changes pile up on the same look, so each row differs from the cached look in one field.
    // The first Get must make a texture and the second must not, taking the count from 1 to 5 over
    // the four rows.
    for (const Change& change : changes) {
        change.apply(look);
        cache.Get(1, look);
        cache.Get(1, look);
        EXPECT_EQ(factory.made, ++expected) << change.what;
    }
}

// A backend that can write a new look into the texture it has is asked to, instead of making one.
TEST(TextTextureCacheTest, ANewLookGoesIntoTheTextureTheLabelHas) {
    class RedrawingFactory : public CountingFactory {
    public:
        void Remake(std::unique_ptr<TextTexture>& texture, const TextLook& look) override {
            // The pointer is empty on a label's first request, so that one goes through Make and
            // is counted there. Later looks leave the pointer as it is, which is why Get must
            // return the same address.
            if (texture) {
                ++redrawn;
                return;
            }
            texture = Make(look);
        }
        int redrawn = 0;
    };
    RedrawingFactory factory;
    TextTextureCache cache(factory);
    TextTexture* first = cache.Get(1, {"1", Script::Latin, 32});
    EXPECT_EQ(cache.Get(1, {"2", Script::Latin, 32}), first);
    // Asking again with an unchanged look must not reach Remake, so the redraw count stays at 1.
    cache.Get(1, {"2", Script::Latin, 32});
    EXPECT_EQ(factory.made, 1);
    EXPECT_EQ(factory.redrawn, 1);
}

TEST(TextTextureCacheTest, EachLabelKeepsItsOwnTexture) {
    CountingFactory factory;
    TextTextureCache cache(factory);
    const TextLook look{"Play", Script::Latin, 32};
    // Both labels share one look, yet each needs its own entry: two textures are made in the first
    // frame and none in the next two.
    for (int frame = 0; frame < 3; ++frame) {
        cache.Get(1, look);
        cache.Get(2, look);
        cache.EndFrame();
    }
    EXPECT_EQ(factory.made, 2);
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(TextTextureCacheTest, AnEntryKeepsItsOwnCopyOfTheText) {
    CountingFactory factory;
    TextTextureCache cache(factory);
    {
        std::string asked = "A text long enough to live on the heap";
        cache.Get(1, {asked, Script::Latin, 32});
        // Overwriting at the same length reuses the string's buffer, so an entry that merely
        // pointed at the text would now see a row of x and miss on the next Get.
        asked.assign(asked.size(), 'x');
    }
    cache.Get(1, {"A text long enough to live on the heap", Script::Latin, 32});
    EXPECT_EQ(factory.made, 1) << "the asker's string changing must not change what the entry holds";
}

TEST(TextTextureCacheTest, LabelsNotDrawnForAWhileGiveTheirTextureBack) {
    CountingFactory factory;
    TextTextureCache cache(factory, 3);
    const TextLook look{"Pause", Script::Latin, 32};
    cache.Get(1, look);
    cache.Get(2, look);
    cache.EndFrame();
    // Three frames in a row without label 1.
    for (int frame = 0; frame < 3; ++frame) {
        cache.Get(2, look);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 1u);
    // Label 1 was dropped after three frames unused, so this makes a third texture after the first
    // two. Label 2 was asked for in each frame and kept its own.
    cache.Get(1, look);
    EXPECT_EQ(factory.made, 3);
}

}  // namespace
}  // namespace engine
