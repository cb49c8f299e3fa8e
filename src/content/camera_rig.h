#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Builds the game's camera and the rear barrier, and makes that camera the main one. The returned
// rig carries CameraFollow; its child "Camera" carries the engine camera and CameraShakeNew, so the
// shake moves the view without disturbing the follow. The barrier ("Rear Barrier", tagged
// "RearBarrier") is an object of its own, since it climbs on its own once it has been pulled up.
engine::GameObject& BuildCameraRig(engine::Scene& scene);
