#include "app/game_setup.h"

#include <gtest/gtest.h>

#include "app_test_engine.h"
#include "content/title_scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"

namespace {

class GameSetupTest : public AppTestEngine {};

TEST_F(GameSetupTest, StartsOnTheTitleCentredUnderTheMainCamera) {
    app::GameSetup::Build(engine, app::AppOptions());
    engine.Frame(static_cast<float>(kFrameTime));

    const engine::Camera* camera = engine.render().MainCamera();
    ASSERT_NE(camera, nullptr);
    const engine::TextLabel* title = nullptr;
    for (const engine::GameObject* object : engine.scene().Objects()) {
        const auto* label = object->GetComponent<engine::TextLabel>();
        if (label && label->text == TitleScene::kTitle) title = label;
    }
    ASSERT_NE(title, nullptr);
    const glm::vec3 onScreen = camera->WorldToViewportPoint(title->transform().Position());
    EXPECT_NEAR(onScreen.x, 0.5f, 1e-4f);
    EXPECT_NEAR(onScreen.y, 0.5f, 0.1f);
}

}  // namespace
