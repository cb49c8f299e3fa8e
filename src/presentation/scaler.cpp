/*
 * Compares the view's height with the last one applied and rescales on a change; `scaledTo` starts
 * at 0, so the first positive height is taken.
 */
#include "presentation/scaler.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

void Scaler::Start() { Update(); }

void Scaler::Update() {
    const engine::Camera* camera = engine().render().MainCamera();
    if (!camera) return;
    const float viewHeight = 2.0f * camera->orthographicSize;
    if (viewHeight == scaledTo) return;
    transform().localScale = glm::vec3(viewHeight);
    scaledTo = viewHeight;
}
