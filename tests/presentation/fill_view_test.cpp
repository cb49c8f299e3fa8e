/*
 * Checks that FillView scales a layer until it covers the camera's view. Each case sets a window
 * size, runs one frame and multiplies the resulting scale by the layer's own size to compare it
 * with the world units in view.
 */
#include "presentation/fill_view.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

// A camera 16 units tall; a layer 60 wide and 16 tall, the menus' full-screen size.
class FillViewTest : public testing::Test {
protected:
    FillViewTest() {
        camera.orthographicSize = 8.0f;
        engine.render().SetMainCamera(&camera);
        layer.AddComponent<FillView>().size = {60.0f, 16.0f};
    }

    // The frame must run between the resize and the read, as the expected scale appears after it.
    glm::vec3 ScaleAt(int width, int height) {
        engine.render().SetScreenSize(width, height);
        engine.Frame(1.0f / 60.0f);
        return layer.transform.localScale;
    }

    engine::Engine engine{1};
    engine::Camera& camera = engine.scene().CreateObject("Camera").AddComponent<engine::Camera>();
    engine::GameObject& layer = engine.scene().CreateObject("Layer");
};

TEST_F(FillViewTest, AWindowWiderThanTheLayerStretchesItAcrossAndBackAgain) {
    const glm::vec3 wide = ScaleAt(2400, 600);
    EXPECT_GT(wide.x * 60.0f, 64.0f) << "a 4:1 window sees 64 units across";
    EXPECT_GT(wide.y * 16.0f, 16.0f);
    EXPECT_FLOAT_EQ(ScaleAt(1080, 1920).x, 1.0f) << "never narrower than its own size";
}

TEST_F(FillViewTest, ATallerViewStretchesItUpAndAnAxisWithoutASizeIsLeftAlone) {
    // A half height of 9.7 shows 19.4 units, so a layer 16 tall needs a y scale above 1.2125.
    camera.orthographicSize = 9.7f;
    EXPECT_GT(ScaleAt(1080, 1920).y * 16.0f, 19.4f);
    layer.GetComponent<FillView>()->size = {60.0f, 0.0f};
    layer.transform.localScale = glm::vec3(1.0f, 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(ScaleAt(4000, 500).y, 0.5f);
}

}  // namespace
