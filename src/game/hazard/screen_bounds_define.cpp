/*
 * Turns corners of the main camera's viewport into world points and moves each edge marker along
 * one axis to match. Start places the markers once; after that Update waits for the shared
 * screenBoundsRefresh flag, places them again and clears it.
 */
#include "game/hazard/screen_bounds_define.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace {

// The world point of a viewport corner, through the scratch object.
glm::vec3 ThroughScratch(engine::GameObject& scratch, const engine::Camera& camera, glm::vec2 viewport) {
    scratch.transform.SetPosition(camera.ViewportToWorldPoint({viewport, 0.0f}));
    return scratch.transform.Position();
}

constexpr int kX = 0;
constexpr int kY = 1;

// Moves a marker along one world axis only.
void SetWorldAxis(const engine::ObjectHandle& marker, int axis, float value) {
    engine::GameObject* object = marker.Get();
    if (!object) return;
    // Starting from the current position keeps the marker's other two coordinates.
    glm::vec3 position = object->transform.Position();
    position[axis] = value;
    object->transform.SetPosition(position);
}

}  // namespace

void ScreenBoundsDefine::Start() { PlaceMarkers(); }

void ScreenBoundsDefine::Update() {
    if (!game().screenBounds.screenBoundsRefresh) return;
    PlaceMarkers();
    game().screenBounds.screenBoundsRefresh = false;
}

void ScreenBoundsDefine::PlaceMarkers() {
    const engine::Camera* camera = engine().render().MainCamera();
    engine::GameObject* scratch = emptyObject.Get();
    if (!camera || !scratch) return;
    // Viewport corners run from (0, 0) at the bottom left to (1, 1) at the top right; the side
    // markers take the x of the world point, top and bottom the y.
    SetWorldAxis(screenLeft, kX, ThroughScratch(*scratch, *camera, {0.0f, 0.0f}).x);
    SetWorldAxis(screenRight, kX, ThroughScratch(*scratch, *camera, {1.0f, 0.0f}).x);
    SetWorldAxis(screenTop, kY, ThroughScratch(*scratch, *camera, {0.0f, 1.0f}).y);
    SetWorldAxis(screenBottom, kY, ThroughScratch(*scratch, *camera, {0.0f, 0.0f}).y);
}
