/*
 * Pulls the player toward the object's centre with a force that grows with distance, and destroys
 * the whole object once its core is gone or marked for destruction.
 */
#include "game/hazard/enemy_05.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/hazard/enemy_sound_emitter.h"
#include "game/round/gameplay_manager.h"

void Enemy_05::Start() { CentreSoundEmitter(gameObject(), soundEmitter); }

void Enemy_05::Update() {
    const engine::GameObject* core = actualCollider.Get();
    if (!core || core->IsMarkedForDestruction()) scene().Destroy(gameObject());
}

void Enemy_05::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    engine::Rigidbody2D* body = other.AttachedRigidbody();
    if (!body) return;
    const glm::vec3 centre = transform().Position();
    const glm::vec3 player = other.gameObject().transform.Position();
    const glm::vec2 offset{centre.x - player.x, centre.y - player.y};
    const float distance = glm::length(offset);
    // At the exact centre there is no direction to pull in, and the division below would be by
    // zero.
    if (distance <= 0.0f) return;
    // With the defaults, a distance of 1.25 gives reach 0.5 and a force of 0.015 + 0.5 * 0.025 =
    // 0.0275 before the power-up factors. The clamp holds the pull at maxPower farther out.
    const float reach = std::clamp(distance / maxDistance, 0.0f, 1.0f);
    const float size = (minPower + reach * (maxPower - minPower)) * game().round.powerUp_TimeSpeed *
                       game().round.powerUp_Weight;
    body->AddForce(offset / distance * size, engine::ForceMode2D::Force);
}
