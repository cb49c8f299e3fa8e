/*
 * Checks that ResolutionMatcher picks a camera size which keeps the track's width and the score in
 * view for any window shape tested. The size is half the view's height: 4.5 divided by width over
 * height, but at least 8. One test fits new cameras to fixed shapes, the other resizes the window
 * under a running one.
 */
#include "presentation/resolution_matcher.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/game_context.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Where the track's walls stand and the score's top edge reaches, seen from the camera.
constexpr float kTrackHalfWidth = 4.5f;
constexpr float kScoreTop = 7.2f;
constexpr float kBarrierEdge = -6.4f;

class ResolutionMatcherTest : public testing::Test {
protected:
    // The screen size is set before the matcher is added, because the first test reads the fitted
    // size without running a frame.
    engine::Camera& Fitted(int width, int height) {
        engine.render().SetScreenSize(width, height);
        engine::GameObject& view = engine.scene().CreateObject("Camera");
        auto& camera = view.AddComponent<engine::Camera>();
        view.AddComponent<ResolutionMatcher>();
        return camera;
    }
    static bool InView(const engine::Camera& camera, glm::vec2 point) {
        const glm::vec3 viewport = camera.WorldToViewportPoint({point, 0.0f});
        // The bounds count as inside, since on the narrow phone the walls stand exactly on the
        // view's edges.
        return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
    }

    engine::Engine engine{1};
};

TEST_F(ResolutionMatcherTest, TheTrackWidthAndTheScoreStayInViewAtEveryShape) {
    struct Case {
        const char* name;
        int width;
        int height;
        float orthographicSize;
    };
    // For 900 by 1950 the ratio is 0.4615, and 4.5 / 0.4615 gives 9.75. The tablet's 0.75 would
    // give 6, so the minimum of 8 holds.
    const Case cases[] = {
        {"9:19.5 phone", 900, 1950, 9.75f},
        {"3:4 tablet", 900, 1200, 8.0f},
        {"9:16 phone", 900, 1600, 8.0f},
        {"16:9 monitor", 1920, 1080, 8.0f},
        {"32:9 monitor", 3840, 1080, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Camera& camera = Fitted(c.width, c.height);
        EXPECT_NEAR(camera.orthographicSize, c.orthographicSize, 1e-4f);
        for (const glm::vec2 point : {glm::vec2(-kTrackHalfWidth, 0.0f), glm::vec2(kTrackHalfWidth, 0.0f),
                                      glm::vec2(0.0f, kScoreTop), glm::vec2(0.0f, kBarrierEdge)}) {
            EXPECT_TRUE(InView(camera, point)) << point.x << ", " << point.y;
        }
    }
}

TEST_F(ResolutionMatcherTest, AResizedWindowIsFittedAgainInTheNextFrame) {
    const engine::Camera& camera = Fitted(1280, 720);
    engine.render().SetScreenSize(450, 975);
    // Cleared first, so that finding it set afterwards proves the refit raised it.
    Game(engine).screenBounds.screenBoundsRefresh = false;
    engine.Frame(kFrame);
    EXPECT_NEAR(camera.orthographicSize, 9.75f, 1e-4f);
    EXPECT_TRUE(Game(engine).screenBounds.screenBoundsRefresh);
    // A change of height alone changes the shape too.
    engine.render().SetScreenSize(450, 720);
    engine.Frame(kFrame);
    EXPECT_NEAR(camera.orthographicSize, 8.0f, 1e-4f);
}

}  // namespace
