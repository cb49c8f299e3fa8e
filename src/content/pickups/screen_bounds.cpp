/*
 * Builds four markers for the sides of the camera's view, each with a trigger box, and hands them
 * with an empty helper object to ScreenBoundsDefine. All are children of one bounds object under
 * `parent`.
 */
#include "content/pickups/screen_bounds.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/edge_trigger_box.h"
#include "engine/render/camera.h"
#include "game/hazard/screen_bounds_define.h"

namespace {

using engine::GameObject;

// `inward` points from the marker's edge into the view.
GameObject& Marker(engine::Scene& scene, const char* name, GameObject& parent, glm::vec2 size, glm::vec2 inward) {
    GameObject& marker = scene.CreateObject(name, &parent);
    marker.tag = "ScreenBounds";
    // The offset of half the size puts one side of the box on the marker: in a view 10 wide, the
    // left box is 5 wide, shifted by 2.5, and covers 0 to 5 from its marker.
    marker.AddComponent<engine::EdgeTriggerBox>(size, inward * 0.5f * size);
    return marker;
}

}  // namespace

GameObject& BuildScreenBounds(engine::Scene& scene, GameObject& parent, const engine::Camera& camera) {
    // orthographicSize is half the view's height, hence the doubling. It is read once, so the
    // boxes keep this size if the camera changes later.
    const glm::vec2 view(2.0f * camera.orthographicSize * camera.Aspect(), 2.0f * camera.orthographicSize);
    GameObject& bounds = scene.CreateObject("ScreenBounds", &parent);
    auto& define = bounds.AddComponent<ScreenBoundsDefine>();
    define.screenLeft = Marker(scene, "ScreenLeft", bounds, {0.5f * view.x, view.y}, {1.0f, 0.0f}).Handle();
    define.screenRight = Marker(scene, "ScreenRight", bounds, {0.5f * view.x, view.y}, {-1.0f, 0.0f}).Handle();
    define.screenTop = Marker(scene, "ScreenTop", bounds, {view.x, 0.5f * view.y}, {0.0f, -1.0f}).Handle();
    define.screenBottom = Marker(scene, "ScreenBottom", bounds, {view.x, 0.5f * view.y}, {0.0f, 1.0f}).Handle();
    define.emptyObject = scene.CreateObject("ScreenBoundsPoint", &bounds).Handle();
    return bounds;
}
