#pragma once

namespace engine {
class Camera;
}

// Sizes of the view in world units.
class ScreenSize {
public:
    // Twice the world height of the view's top edge: the view's height while the camera is centred
    // on y = 0.
    static float GetScreenToWorldHeight(const engine::Camera& camera);
};
