#pragma once

#include "content/levels/level_piece_builder.h"

class Enemy_Spawn_Chooser;

namespace engine {
class GameObject;
}

// Gives a piece's spawner object its chooser, set up from the level file's entry, with the five
// hazard templates (which RegisterEnemyTemplates must have registered).
Enemy_Spawn_Chooser& AddEnemySpawner(engine::GameObject& spawner, const SpawnerEntry& entry);

// Builds the hazard of a directly placed entry at `hazard`'s origin, as its child, with the values
// the entry sets; the rest stay as the template has them. Returns the hazard's root.
engine::GameObject& AddPlacedHazard(engine::GameObject& hazard, const HazardEntry& entry);

// Both, in the form RegisterLevelPieces takes.
PieceEntryHooks HazardEntryHooks();
