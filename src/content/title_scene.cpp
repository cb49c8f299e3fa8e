/*
 * Builds a root object with a camera and two centred texts beneath it in the hierarchy, the larger
 * above the smaller, so the returned root reaches the whole title.
 */
#include "content/title_scene.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/text_label.h"

namespace {

// Negative z sets the camera back from the texts, which lie at z = 0 and so are 10 units away.
constexpr float kCameraDistance = -10.0f;
constexpr float kTitleHeight = 1.6f;
constexpr float kSubtitleHeight = 0.45f;
constexpr engine::Color kSubtitleColor{0.62f, 0.66f, 0.74f, 1.0f};

// `height` is the size of the letters, while `y` places the text relative to the root.
void AddText(engine::Scene& scene, engine::GameObject& root, const char* name, const char* text, float height,
             float y, engine::Color color) {
    engine::GameObject& object = scene.CreateObject(name, &root);
    object.transform.localPosition = {0.0f, y, 0.0f};
    auto& label = object.AddComponent<engine::TextLabel>(text, height);
    label.color = color;
}

}  // namespace

engine::GameObject& TitleScene::Build(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Title");

    engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &root);
    cameraObject.transform.localPosition = {0.0f, 0.0f, kCameraDistance};
    cameraObject.AddComponent<engine::Camera>().backgroundColor = engine::colors::kDarkField;

    AddText(scene, root, "Title Text", kTitle, kTitleHeight, 0.35f, engine::colors::kWhite);
    AddText(scene, root, "Subtitle Text", kSubtitle, kSubtitleHeight, -0.85f, kSubtitleColor);
    return root;
}
