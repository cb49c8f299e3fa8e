/*
 * Reparents the emitter, then zeroes only its world x, leaving y and z; an empty handle changes
 * nothing.
 */
#include "game/hazard/enemy_sound_emitter.h"

#include "engine/core/game_object.h"

void CentreSoundEmitter(const engine::GameObject& hazard, engine::ObjectHandle soundEmitter) {
    engine::GameObject* emitter = soundEmitter.Get();
    if (!emitter) return;
    emitter->SetParent(hazard.Parent());
    glm::vec3 position = emitter->transform.Position();
    position.x = 0.0f;
    emitter->transform.SetPosition(position);
}
