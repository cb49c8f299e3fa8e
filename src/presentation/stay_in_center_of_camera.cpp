/*
 * Copies the main camera's position each frame; `offsetForward` is added along world z, so the
 * camera's rotation plays no part in it.
 */
#include "presentation/stay_in_center_of_camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

void StayInCenterOfCamera::Update() {
    const engine::Camera* camera = engine().render().MainCamera();
    if (!camera) return;
    const glm::vec3 at = camera->transform().Position();
    transform().SetPosition(centerZ ? glm::vec3(at.x, at.y, 0.0f) : at + glm::vec3(0.0f, 0.0f, offsetForward));
}
