/*
 * Checks an orthographic camera's conversions between world, viewport and screen points, compared
 * within a tolerance because the results pass through float arithmetic. The fixture uses a 1280 by
 * 720 screen and a camera away from the origin, so a forgotten offset would show. The last tests
 * cover the aspect ratio and which camera counts as the main one.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        engine.render().SetScreenSize(1280, 720);
        GameObject& object = engine.scene().CreateObject("Main Camera");
        object.transform.localPosition = {2.0f, 3.0f, -10.0f};
        camera = &object.AddComponent<Camera>();
    }

    Engine engine;
    Camera* camera = nullptr;
};

// The view reaches 5 units up and down and 5 * 16/9, about 8.89, to each side. Viewport points run
// from (0, 0) at the bottom left to (1, 1) at the top right, and their z is the distance in front
// of the camera: 10 from z = -10 lands on 0.
TEST_F(CameraTest, ViewportPointsLandWhereTheViewIs) {
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    struct Case {
        glm::vec3 viewport;
        glm::vec3 world;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.0f}, {2.0f, 3.0f, -10.0f}},
        {{0.5f, 1.0f, 0.0f}, {2.0f, 8.0f, -10.0f}},
        {{0.0f, 0.0f, 10.0f}, {2.0f - halfWidth, -2.0f, 0.0f}},
        {{1.0f, 0.5f, 0.0f}, {2.0f + halfWidth, 3.0f, -10.0f}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
    }
}

TEST_F(CameraTest, ScreenPixelsRunFromTheTopLeftDownwards) {
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    ExpectNear(camera->ScreenToWorldPoint({0.0f, 0.0f, 10.0f}), {2.0f - halfWidth, 8.0f, 0.0f});
    ExpectNear(camera->ScreenToWorldPoint({640.0f, 360.0f, 10.0f}), {2.0f, 3.0f, 0.0f});
    ExpectNear(camera->ScreenToWorldPoint({1280.0f, 720.0f, 10.0f}), {2.0f + halfWidth, -2.0f, 0.0f});
    // 2.5 units up is a quarter of the 10-unit height, so 180 of 720 pixels above the middle row
    // at 360.
    ExpectNear(camera->WorldToScreenPoint({2.0f, 3.0f + 2.5f, 0.0f}), {640.0f, 180.0f, 10.0f});
}

TEST_F(CameraTest, ConversionsRoundTripForMovedTurnedAndResizedCameras) {
    camera->orthographicSize = 4.0f;
    camera->transform().SetLocalEulerZ(30.0f);
    engine.render().SetScreenSize(720, 1280);
    for (const glm::vec3 world : {glm::vec3(0.0f), glm::vec3(-7.5f, 12.0f, 0.0f), glm::vec3(3.0f, -1.0f, 2.0f)}) {
        ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    }
}

TEST_F(CameraTest, TurnedCameraTurnsItsView) {
    camera->transform().SetLocalEulerZ(90.0f);
    // The right edge of the screen now looks up the world's y axis.
    const float halfWidth = 5.0f * 1280.0f / 720.0f;
    ExpectNear(camera->ViewportToWorldPoint({1.0f, 0.5f, 0.0f}), {2.0f, 3.0f + halfWidth, -10.0f});
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    EXPECT_NEAR(camera->Aspect(), 16.0f / 9.0f, kTolerance);
    engine.render().SetScreenSize(600, 800);
    EXPECT_NEAR(camera->Aspect(), 0.75f, kTolerance);
}

TEST_F(CameraTest, MainCameraIsTheFirstLiveOneUnlessChosen) {
    RenderSystem& render = engine.render();
    EXPECT_EQ(render.MainCamera(), camera);

    Camera& second = engine.scene().CreateObject("Second").AddComponent<Camera>();
    EXPECT_EQ(render.MainCamera(), camera);
    render.SetMainCamera(&second);
    EXPECT_EQ(render.MainCamera(), &second);

    // The choice stops counting while its object is inactive, and the first live camera takes
    // over; with that one disabled too there is none, and the result is null.
    second.gameObject().SetActive(false);
    EXPECT_EQ(render.MainCamera(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(render.MainCamera(), nullptr);
}

}  // namespace
}  // namespace engine
