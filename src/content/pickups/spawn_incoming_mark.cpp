/*
 * Spawns the mark at start; acrossTrack zeroes x last, discarding any offset there.
 */
#include "content/pickups/spawn_incoming_mark.h"

#include "engine/core/game_object.h"
#include "game/hazard/smash.h"

void SpawnIncomingMark::Start() {
    glm::vec3 where = transform().Position() + offset;
    if (acrossTrack) where.x = 0;
    CreateOnTrack(scene(), mark, where);
}
