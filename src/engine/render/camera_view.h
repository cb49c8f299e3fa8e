#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/affine_2d.h"
#include "engine/render/color.h"

namespace engine {

// What an orthographic camera sees this frame, and the conversions between its spaces:
// world units; viewport 0..1 from the bottom left, y up; screen pixels from the top left, y down.
// The z of a viewport or screen point is the distance in front of the camera.
struct CameraView {
    glm::vec3 position{0.0f, 0.0f, -10.0f};
    float rotationDegrees = 0.0f;
    // Half the visible height in world units.
    float orthographicSize = 5.0f;
    glm::vec2 screenSize{1280.0f, 720.0f};
    Color background = colors::kDarkField;

    float Aspect() const;
    float PixelsPerUnit() const;
    // Camera-local units (origin at the centre, unrotated) to world units.
    Affine2D CameraToWorld() const;

    glm::vec3 ViewportToWorld(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewport(const glm::vec3& world) const;
    glm::vec3 ScreenToWorld(const glm::vec3& screen) const;
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 ScreenToViewport(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreen(const glm::vec3& viewport) const;
};

}  // namespace engine
