#pragma once

#include <functional>
#include <vector>

#include "content/levels/level_piece_definition.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// How the hazard code brings a piece's spawner and hazard entries to life: each entry gets an
// empty object placed where the entry says, handed over with the entry while the piece is built.
struct PieceEntryHooks {
    std::function<void(engine::GameObject& spawner, const SpawnerEntry& entry)> spawner;
    std::function<void(engine::GameObject& hazard, const HazardEntry& entry)> hazard;
};

// Registers one template per piece, named as the piece. A piece's walls and moving parts are
// deadly ("KillPlayer"), platforms are safe to touch, decorations only draw. A piece taller than
// a normal one is built in bands of normal height that leave one by one as the camera climbs.
void RegisterLevelPieces(engine::Scene& scene, const std::vector<PieceDefinition>& pieces,
                         PieceEntryHooks hooks = {});
