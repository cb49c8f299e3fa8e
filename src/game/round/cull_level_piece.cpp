/*
 * Destroys objects left far below: with the camera at 50, one at 17 goes, one at 18 stays.
 */
#include "game/round/cull_level_piece.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/round/camera_follow.h"

void Cull_Level_Piece::Update() {
    currentDifference = game().camera.cameraGlobalHeight - transform().Position().y;
    if (currentDifference > kCullDistance) scene().Destroy(gameObject());
}
