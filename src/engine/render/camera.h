#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/render/camera_view.h"
#include "engine/render/color.h"

namespace engine {

// Orthographic camera at its object's position, turned by its object's rotation about z.
// The first live camera is the main one unless RenderSystem::SetMainCamera says otherwise.
class Camera : public Component {
public:
    // Half the visible height in world units; the width follows from the screen's aspect.
    float orthographicSize = 5.0f;
    Color backgroundColor = colors::kDarkField;

    float Aspect() const;
    CameraView View() const;

    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const { return View().ViewportToWorld(viewport); }
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const { return View().WorldToViewport(world); }
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const { return View().ScreenToWorld(screen); }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreen(world); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
