#pragma once

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

// The four screen-edge markers (tagged "ScreenBounds") with ScreenBoundsDefine, as a child of
// `parent`, which should be the object that follows the view so the markers climb with it. Each
// marker's edge box covers the half of the view on its side, so an object noticed by the boxes is
// in view, wherever it came from; their sizes follow `camera` as it is now.
engine::GameObject& BuildScreenBounds(engine::Scene& scene, engine::GameObject& parent, const engine::Camera& camera);
