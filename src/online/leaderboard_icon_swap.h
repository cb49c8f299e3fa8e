#pragma once

#include "engine/core/object_handle.h"
#include "engine/render/shape_mesh.h"
#include "game/game_component.h"

namespace engine {
class SpriteRenderer;
}

// The leaderboard screen's icon: a distance picture on the survival board, a time picture on a
// challenge's.
class LeaderBoard_IconSwap : public GameComponent {
public:
    engine::ShapeSpec distance;
    engine::ShapeSpec time;
    engine::ComponentRef<engine::SpriteRenderer> icon;

    void Update() override;
};
