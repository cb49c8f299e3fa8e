/*
 * Keeps the leaderboard icon in step with the game mode, checked every frame.
 */
#include "online/leaderboard_icon_swap.h"

#include "engine/render/sprite_renderer.h"

namespace {

// Compares the picture field by field, so that the shape is copied when it differs and not on
// every frame.
bool Shows(const engine::SpriteRenderer& sprite, const engine::ShapeSpec& picture) {
    const engine::ShapeSpec& shown = sprite.shape;
    return shown.kind == picture.kind && shown.size == picture.size && shown.points == picture.points &&
           shown.cornerRadius == picture.cornerRadius && shown.thickness == picture.thickness;
}

}  // namespace

void LeaderBoard_IconSwap::Update() {
    engine::SpriteRenderer* sprite = icon.Get();
    if (!sprite) return;
    // With neither mode on, the icon keeps its last picture.
    if (game().menu.playingSurvival && !Shows(*sprite, distance)) sprite->shape = distance;
    if (game().menu.playingChallenge && !Shows(*sprite, time)) sprite->shape = time;
}
