/*
 * Converts points between world, viewport and screen space. The viewport is the hub: both screen
 * conversions to and from the world pass through it, so the flip of y stays in two functions.
 * Results are computed from the fields on each call, so a changed field counts at once.
 */
#include "engine/render/camera_view.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine {

namespace {

glm::vec2 Rotate(glm::vec2 p, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace

float CameraView::Aspect() const {
    // A surface without height gives 1 instead of a division by zero.
    return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
}

float CameraView::PixelsPerUnit() const {
    // The view is twice orthographicSize high, so 720 pixels at size 5 give 72 pixels per unit.
    // The floor keeps a size of 0 from dividing by zero.
    return screenSize.y / (2.0f * std::max(orthographicSize, 1e-6f));
}

Affine2D CameraView::CameraToWorld() const {
    return {{position.x, position.y}, Rotate({1.0f, 0.0f}, rotationDegrees), Rotate({0.0f, 1.0f}, rotationDegrees)};
}

glm::vec3 CameraView::ViewportToWorld(const glm::vec3& viewport) const {
    const float halfHeight = orthographicSize;
    const float halfWidth = orthographicSize * Aspect();
    // 0..1 becomes -1..1 and then units from the centre: at size 5 and 16:9, viewport x = 1 lies
    // about 8.89 units to the right.
    const glm::vec2 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight};
    const glm::vec2 world = CameraToWorld().Apply(local);
    return {world.x, world.y, position.z + viewport.z};
}

glm::vec3 CameraView::WorldToViewport(const glm::vec3& world) const {
    // Undoes CameraToWorld in reverse order: the position comes off first, then the turn.
    const glm::vec2 local = Rotate(glm::vec2(world.x - position.x, world.y - position.y), -rotationDegrees);
    const float halfHeight = std::max(orthographicSize, 1e-6f);
    const float halfWidth = halfHeight * Aspect();
    return {local.x / halfWidth * 0.5f + 0.5f, local.y / halfHeight * 0.5f + 0.5f, world.z - position.z};
}

glm::vec3 CameraView::ScreenToViewport(const glm::vec3& screen) const {
    return {screen.x / screenSize.x, 1.0f - screen.y / screenSize.y, screen.z};
}

glm::vec3 CameraView::ViewportToScreen(const glm::vec3& viewport) const {
    return {viewport.x * screenSize.x, (1.0f - viewport.y) * screenSize.y, viewport.z};
}

glm::vec3 CameraView::ScreenToWorld(const glm::vec3& screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world) const {
    return ViewportToScreen(WorldToViewport(world));
}

}  // namespace engine
