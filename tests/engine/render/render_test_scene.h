/*
 * Gives render tests an engine with one camera, stepped by hand in fixed frames, and a draw list
 * built on request without a backend.
 */
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine::testing {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// An engine with a main camera at the origin, for the render tests.
class RenderTestScene {
public:
    explicit RenderTestScene(uint32_t seed = 1) : engine(seed) {
        GameObject& cameraObject = engine.scene().CreateObject("Main Camera");
        cameraObject.transform.localPosition = {0.0f, 0.0f, -10.0f};
        camera = &cameraObject.AddComponent<Camera>();
    }

    SpriteRenderer& AddSprite(const std::string& name, const Color& color = colors::kWhite) {
        return engine.scene().CreateObject(name).AddComponent<SpriteRenderer>(ShapeSpec{}, color);
    }

    // The result refers to the scene's own list, which the next Build fills again, so copy out
    // whatever must outlast it.
    const DrawList& Build() {
        engine.render().BuildDrawList(list);
        return list;
    }

    void RunFrames(int frames) {
        // The step is fixed and independent of the clock: 60 frames are one simulated second on
        // any machine.
        for (int i = 0; i < frames; ++i) engine.Frame(kFrameSeconds);
    }

    Engine engine;
    // Points to a component that lives in the engine's scene; the scene here does not own it
    // separately.
    Camera* camera = nullptr;
    DrawList list;
};

}  // namespace engine::testing
