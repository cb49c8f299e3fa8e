/*
 * Draws real frames through SDL into an offscreen window and checks the pixels. A test places its
 * objects, requests a screenshot, runs a frame that writes the PNG, and loads that file back to
 * probe chosen points. The fixture connects the backend to the scene's render system and skips the
 * test where no window can be opened. World points turn into pixels at 18 to the unit, with the
 * origin at (160, 90) and y pointing up. The last test uses no backend at all.
 */
#include "platform/sdl/sdl_renderer_backend.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "platform/sdl/sdl_window.h"
#include "render_test_scene.h"

namespace engine {
namespace {

using testing::RenderTestScene;

// A decoded picture with four bytes to a pixel and its first row at the top. It owns the pixels,
// which are null when loading failed.
struct Image {
    int width = 0;
    int height = 0;
    // Memory from stbi_load must go back through stbi_image_free, so that is the deleter.
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};

    // The point must lie inside a loaded image. In a picture 320 wide, (240, 45) is at byte (45 *
    // 320 + 240) * 4 = 58560.
    const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<size_t>(y) * width + x) * 4; }
};

Image Load(const std::string& path) {
    Image image;
    int channels = 0;
    // Asking for 4 channels makes the decoder expand any file to RGBA, which the step of 4 in At
    // relies on. On failure the result is null, so callers test pixels before reading.
    image.pixels.reset(stbi_load(path.c_str(), &image.width, &image.height, &channels, 4));
    return image;
}

class SdlRendererBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the window opens, since SDL picks its video driver when video starts.
        // The 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        // 180 pixels for the camera's 10 units of height give 18 pixels to a unit.
        window = SdlWindow::Open({"Fwump", 320, 180, false}, error);
        // Leaves SetUp here and the test body is not run, but TearDown still is, with a null
        // backend and an empty folder path.
        if (!window) GTEST_SKIP() << "no offscreen window: " << error;
        backend = std::make_unique<SdlRendererBackend>(window->Renderer());
        // The render system gets a plain pointer; the fixture stays the owner.
        scene.engine.render().SetBackend(backend.get());
        // The test's name is part of the path, so tests do not overwrite each other's pictures.
        folder = std::filesystem::temp_directory_path() /
                 ("fwump_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }

    void TearDown() override {
        // The backend is destroyed before the scene, so it is detached first and the engine is not
        // left with a dangling pointer.
        scene.engine.render().SetBackend(nullptr);
        std::filesystem::remove_all(folder);
    }

    // Members are destroyed from the last to the first: the backend goes before the window whose
    // renderer it uses, and the scene goes last.
    RenderTestScene scene;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRendererBackend> backend;
    std::filesystem::path folder;
};

TEST_F(SdlRendererBackendTest, ScreenshotShowsARedRectangleOnTheDarkField) {
    SpriteRenderer& red = scene.AddSprite("red", {1.0f, 0.0f, 0.0f, 1.0f});
    // Size 5 shows 10 units of height: the rectangle fills the upper right quarter of the screen.
    red.shape.size = {5.0f * 16.0f / 9.0f, 5.0f};
    // The centre is half the size in each direction, so the rectangle spans x from 0 to 8.9 and y
    // from 0 to 5.
    red.transform().localPosition = {2.5f * 16.0f / 9.0f, 2.5f, 0.0f};
    const std::string path = (folder / "frame.png").string();
    // The request is served by a frame that runs after it, so it has to come before RunFrames.
    scene.engine.render().RequestScreenshot(path);
    scene.RunFrames(1);

    ASSERT_TRUE(scene.engine.render().LastScreenshot().has_value());
    ASSERT_TRUE(scene.engine.render().LastScreenshot()->saved) << scene.engine.render().LastScreenshot()->error;
    const Image image = Load(path);
    ASSERT_TRUE(image.pixels) << "cannot read " << path;
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 180);
    // The middle of the upper right quarter. The outside probe at (80, 135) is the middle of the
    // quarter diagonally opposite.
    const unsigned char* inside = image.At(240, 45);
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 0);
    EXPECT_EQ(inside[2], 0);
    const unsigned char* outside = image.At(80, 135);
    // Only an upper limit, so the exact shade of the field may change without breaking the test.
    EXPECT_LT(outside[0], 40);
    EXPECT_LT(outside[1], 40);
}

// Opaque shapes are drawn without blending and upright rectangles filled as rectangles: the
// picture must come out as blending every triangle would draw it.
TEST_F(SdlRendererBackendTest, OpaqueShapesCoverAndSeeThroughShapesBlend) {
    SpriteRenderer& red = scene.AddSprite("red", {1.0f, 0.0f, 0.0f, 1.0f});
    red.shape.size = {5.0f * 16.0f / 9.0f, 5.0f};
    red.transform().localPosition = {2.5f * 16.0f / 9.0f, 2.5f, 0.0f};
    SpriteRenderer& veil = scene.AddSprite("veil", {1.0f, 1.0f, 1.0f, 0.5f});
    // Puts the veil above the red, which is what it has to blend with.
    veil.sortingOrder = 1;
    veil.shape.size = {2.0f, 2.0f};
    veil.transform().localPosition = {4.0f, 2.5f, 0.0f};
    SpriteRenderer& turned = scene.AddSprite("turned", {0.0f, 1.0f, 0.0f, 1.0f});
    turned.shape.size = {2.0f, 2.0f};
    turned.transform().localPosition = {-4.0f, 0.0f, 0.0f};
    turned.transform().SetLocalEulerZ(45.0f);
    const std::string path = (folder / "blend.png").string();
    scene.engine.render().RequestScreenshot(path);
    scene.RunFrames(1);

    const Image image = Load(path);
    ASSERT_TRUE(image.pixels) << "cannot read " << path;
    // 18 pixels to a unit: the veil's centre, the red beside it, the turned square's centre.
    const unsigned char* veiled = image.At(232, 45);
    // Half white over pure red leaves red at 255 and lifts green and blue from 0 to about 128. The
    // tolerance of 2 is for rounding.
    EXPECT_EQ(veiled[0], 255);
    EXPECT_NEAR(veiled[1], 128, 2);
    EXPECT_NEAR(veiled[2], 128, 2);
    // Pixel 300 is 7.8 units to the right: past the veil, which ends at 5, and still on the red,
    // which ends at 8.9.
    const unsigned char* plain = image.At(300, 45);
    EXPECT_EQ((std::array<int, 3>{plain[0], plain[1], plain[2]}), (std::array<int, 3>{255, 0, 0}));
    const unsigned char* green = image.At(88, 90);
    EXPECT_EQ((std::array<int, 3>{green[0], green[1], green[2]}), (std::array<int, 3>{0, 255, 0}));
}

// A square turned half a right angle is a diamond, wherever it stands: the software renderer
// must not take its triangles for upright rectangles.
TEST_F(SdlRendererBackendTest, TurnedSquaresAreDrawnAsDiamonds) {
    const glm::vec2 centres[] = {{-6.0f, 2.5f}, {-2.0f, 2.5f}, {2.0f, 2.5f}, {6.0f, 2.5f},
                                 {-6.0f, -2.5f}, {-2.0f, -2.5f}, {2.0f, -2.5f}, {6.0f, -2.5f}};
    for (const glm::vec2 centre : centres) {
        SpriteRenderer& square = scene.AddSprite("diamond", {1.0f, 0.0f, 0.0f, 1.0f});
        // Turned, the square's points reach 1.7 units from its centre. Neighbours stand 4 or more
        // units apart, so no probe below touches another diamond.
        square.shape.size = {2.4f, 2.4f};
        square.transform().localPosition = {centre.x, centre.y, 0.0f};
        square.transform().SetLocalEulerZ(45.0f);
    }
    const std::string path = (folder / "diamonds.png").string();
    scene.engine.render().RequestScreenshot(path);
    scene.RunFrames(1);
    const Image image = Load(path);
    ASSERT_TRUE(image.pixels);
    // 18 pixels a unit, the origin at (160, 90).
    const auto red = [&](glm::vec2 at) { return image.At(int(160 + at.x * 18), int(90 - at.y * 18))[0]; };
    for (const glm::vec2 centre : centres) {
        SCOPED_TRACE(::testing::Message() << "diamond at " << centre.x << ", " << centre.y);
        for (const glm::vec2 inside : {glm::vec2{0.0f, 0.0f}, glm::vec2{1.2f, 0.0f}, glm::vec2{0.0f, -1.2f}}) {
            EXPECT_EQ(red(centre + inside), 255);
        }
        // These are corners of the unturned square. They lie outside the diamond but inside its
        // bounding box, so filling either rectangle by mistake would turn them red.
        for (const glm::vec2 outside : {glm::vec2{1.2f, 1.2f}, glm::vec2{-1.2f, -1.2f}, glm::vec2{1.2f, -1.2f}}) {
            EXPECT_LT(red(centre + outside), 40);
        }
    }
}

// Round particles and circles are drawn from one disc picture: round at their size, in their
// colour and alpha, and nothing outside their rim.
TEST_F(SdlRendererBackendTest, RoundParticlesAreDiscsOfTheirColour) {
    // Places a single still particle exactly at the given point. At size 3 its radius is 27
    // pixels, small enough to be drawn as a disc.
    const auto addParticle = [&](glm::vec2 at, Color color) {
        auto& particles = scene.engine.scene().CreateObject("disc").AddComponent<ParticleSystem>();
        particles.rateOverTime = 0.0f;
        particles.bursts = {{0.0f, 1}};
        particles.startSpeed = 0.0f;
        particles.shapeRadius = 0.0f;
        particles.startSize = 3.0f;
        particles.startColor = color;
        particles.transform().localPosition = {at.x, at.y, 0.0f};
    };
    addParticle({4.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    // A second tint from the same picture: neither colour nor alpha of the first disc may carry
    // over.
    addParticle({-4.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    // Turned, so drawn as triangles of the same picture after the tinted copies.
    SpriteRenderer& turned = scene.AddSprite("turned", colors::kWhite);
    turned.shape.kind = ShapeKind::Circle;
    turned.shape.size = {3.0f, 1.5f};
    turned.sortingOrder = 1;
    turned.transform().localPosition = {0.0f, 2.5f, 0.0f};
    turned.transform().SetLocalEulerZ(30.0f);
    const std::string path = (folder / "discs.png").string();
    scene.engine.render().RequestScreenshot(path);
    scene.RunFrames(1);
    const Image image = Load(path);
    ASSERT_TRUE(image.pixels);
    // 18 pixels a unit, the origin at (160, 90); each disc is 1.5 units in radius.
    const auto at = [&](glm::vec2 p) { return image.At(int(160 + p.x * 18), int(90 - p.y * 18)); };
    const glm::vec2 green{-4.0f, 0.0f};
    // The probes at 1.35 sit at nine tenths of the radius, clear of the softened edge.
    for (const glm::vec2 inside : {glm::vec2{0.0f, 0.0f}, glm::vec2{1.35f, 0.0f}, glm::vec2{0.0f, -1.35f}}) {
        const unsigned char* pixel = at(green + inside);
        EXPECT_EQ((std::array<int, 3>{pixel[0], pixel[1], pixel[2]}), (std::array<int, 3>{0, 255, 0}));
    }
    // (1.2, 1.2) is 1.7 from the centre: inside the disc's square but beyond its rim, so it would
    // show a picture drawn without its transparent corners.
    for (const glm::vec2 outside : {glm::vec2{1.2f, 1.2f}, glm::vec2{-1.2f, -1.2f}, glm::vec2{1.7f, 0.0f}}) {
        EXPECT_LT(at(green + outside)[1], 40) << "beyond the rim at " << outside.x << ", " << outside.y;
    }
    const unsigned char* veiled = at({4.0f, 0.0f});
    // The wider tolerance leaves room for the field's own share in the blend.
    EXPECT_NEAR(veiled[0], 128, 12) << "half the white over the dark field";
    const unsigned char* white = at({0.0f, 2.5f});
    // Pure white shows that no green or half alpha from the earlier copies is left on the shared
    // picture.
    EXPECT_EQ((std::array<int, 3>{white[0], white[1], white[2]}), (std::array<int, 3>{255, 255, 255}));
}

TEST_F(SdlRendererBackendTest, LabelTextIsDrawnAndItsTextureKept) {
    TextLabel& label = scene.engine.scene().CreateObject("title").AddComponent<TextLabel>("FWUMP", 2.0f);
    label.color = {1.0f, 1.0f, 0.0f, 1.0f};
    const std::string path = (folder / "text.png").string();
    scene.engine.render().RequestScreenshot(path);
    // Three frames draw the same label, yet one texture must serve them all.
    scene.RunFrames(3);
    EXPECT_EQ(backend->CachedTextCount(), 1u);

    const Image image = Load(path);
    ASSERT_TRUE(image.pixels);
    int yellow = 0;
    // A block of 120 by 60 pixels about the centre of the screen, where the label stands.
    for (int y = 60; y < 120; ++y) {
        for (int x = 100; x < 220; ++x) {
            const unsigned char* p = image.At(x, y);
            // Strong red and green with little blue. Blended edge pixels may fail this, so the
            // test asks for a modest count and not an exact one.
            if (p[0] > 200 && p[1] > 200 && p[2] < 80) ++yellow;
        }
    }
    EXPECT_GT(yellow, 50) << "no text drawn around the centre";
}

// A new text that fits is written over the old one in the label's texture: it must come out as
// the same text drawn by a label seen for the first time, with nothing of the old text left.
TEST_F(SdlRendererBackendTest, ALabelsNewTextLooksAsOnANewLabel) {
    // Runs exactly one frame per picture and returns the path, so the caller can load the file at
    // once.
    const auto screenshot = [&](const std::string& name) {
        const std::string path = (folder / name).string();
        scene.engine.render().RequestScreenshot(path);
        scene.RunFrames(1);
        return path;
    };
    GameObject& first = scene.engine.scene().CreateObject("score");
    // The longer text goes first and is drawn for two frames, so a texture with room to spare
    // exists before the text shrinks to "17".
    TextLabel& score = first.AddComponent<TextLabel>("88888", 2.0f);
    scene.RunFrames(2);
    score.text = "17";
    const Image written = Load(screenshot("written.png"));
    scene.engine.scene().Destroy(first);
    // Same text, size and place as the rewritten label, so the two pictures can be compared pixel
    // by pixel.
    scene.engine.scene().CreateObject("score").AddComponent<TextLabel>("17", 2.0f);
    scene.RunFrames(1);
    const Image fresh = Load(screenshot("fresh.png"));

    ASSERT_TRUE(written.pixels && fresh.pixels);
    // Two textures prove that the new label got its own; had it reused the old one, the comparison
    // would say nothing.
    EXPECT_EQ(backend->CachedTextCount(), 2u) << "the first label's texture is still kept a while";
    int differing = 0;
    for (int y = 0; y < written.height; ++y) {
        // Compares red, green and blue and leaves out alpha. Each pixel that differs adds one.
        for (int x = 0; x < written.width; ++x) differing += std::memcmp(written.At(x, y), fresh.At(x, y), 3) != 0;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(SdlRendererBackendTest, ScreenshotToAMissingFolderFailsAndSaysWhere) {
    // The fixture creates the folder but not this subfolder, so the file cannot be opened for
    // writing.
    const std::string path = (folder / "missing" / "frame.png").string();
    scene.engine.render().RequestScreenshot(path);
    scene.RunFrames(1);
    // A failed request still leaves a result, so a caller can tell failure from a screenshot not
    // yet taken.
    ASSERT_TRUE(scene.engine.render().LastScreenshot().has_value());
    EXPECT_FALSE(scene.engine.render().LastScreenshot()->saved);
    EXPECT_NE(scene.engine.render().LastScreenshot()->error.find("missing"), std::string::npos);
}

TEST(RenderSystemHeadlessTest, ScreenshotWithoutABackendReportsWhy) {
    // Not a fixture test: this scene's render system has never been given a backend.
    RenderTestScene scene;
    scene.engine.render().RequestScreenshot("/tmp/never.png");
    scene.RunFrames(1);
    ASSERT_TRUE(scene.engine.render().LastScreenshot().has_value());
    EXPECT_FALSE(scene.engine.render().LastScreenshot()->saved);
    EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}

}  // namespace
}  // namespace engine
