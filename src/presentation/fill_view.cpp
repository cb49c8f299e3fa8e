/*
 * Each update derives the x and y scale afresh from the main camera's visible size, so stretches
 * never pile up from frame to frame.
 */
#include "presentation/fill_view.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

// Room for the camera's shake, which moves and tilts the view a little.
constexpr float kShakeMargin = 1.1f;

// A layer 16 wide under a view 20 wide gets 20 * 1.1 / 16 = 1.375; one with room to spare stays at
// 1 instead of shrinking.
float Stretch(float covered, float needed) { return std::max(1.0f, needed * kShakeMargin / covered); }

}  // namespace

void FillView::Update() {
    const engine::Camera* camera = engine().render().MainCamera();
    if (!camera) return;
    const glm::vec2 view(2.0f * camera->orthographicSize * camera->Aspect(), 2.0f * camera->orthographicSize);
    glm::vec3& scale = transform().localScale;
    if (size.x > 0.0f) scale.x = Stretch(size.x, view.x);
    if (size.y > 0.0f) scale.y = Stretch(size.y, view.y);
}
