/*
 * Gathers the object's position and z rotation, the camera's own settings and the render system's
 * screen size into a fresh CameraView on each call, and adds the camera to the render system in
 * OnEnable and takes it out in OnDisable.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"

namespace engine {

float Camera::Aspect() const {
    return View().Aspect();
}

CameraView Camera::View() const {
    CameraView view;
    view.position = transform().Position();
    view.rotationDegrees = transform().EulerZ();
    view.orthographicSize = orthographicSize;
    view.screenSize = engine().render().ScreenSize();
    view.background = backgroundColor;
    return view;
}

void Camera::OnEnable() {
    engine().render().AddCamera(*this);
}

void Camera::OnDisable() {
    engine().render().RemoveCamera(*this);
}

}  // namespace engine
