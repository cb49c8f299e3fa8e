/*
 * Doubles the world height of the view's top edge: y = 5 gives 10.
 */
#include "game/hazard/screen_size.h"

#include "engine/render/camera.h"

float ScreenSize::GetScreenToWorldHeight(const engine::Camera& camera) {
    return 2.0f * camera.ViewportToWorldPoint({1.0f, 1.0f, 0.0f}).y;
}
