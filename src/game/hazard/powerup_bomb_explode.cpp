/*
 * A timer drives the blast: Update scales the growing object by the elapsed time until it is full
 * size, then switches off its collider and visual, and destroys the parent once the lifetime is
 * over. Trigger contacts smash enemies while the collider is on.
 */
#include "game/hazard/powerup_bomb_explode.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "game/hazard/smash.h"

void Powerup_BombExplode::Update() {
    growTimer += time().deltaTime;
    if (engine::GameObject* grown = growThis.Get()) {
        if (grown->transform.localScale.x < howBigToGrow) {
            Grow(*grown);
        } else {
            GoQuiet();
        }
    }
    if (growTimer < howLongTillDeath) return;
    if (engine::GameObject* root = mainParent.Get()) scene().Destroy(*root);
}

void Powerup_BombExplode::Grow(engine::GameObject& grown) {
    // Linear from 1 to howBigToGrow and held there by the min: with the defaults, 0.2 s gives 1 +
    // 9 * 0.5 = 5.5.
    size = 1 + (howBigToGrow - 1) * std::min(1.0f, growTimer / howLongToGrow);
    grown.transform.localScale = glm::vec3(size);
}

void Powerup_BombExplode::GoQuiet() {
    if (engine::Collider2D* collider = explosion_Collider.Get()) collider->SetEnabled(false);
    if (engine::Renderer* visual = explosion_Visual.Get()) visual->SetEnabled(false);
}

void Powerup_BombExplode::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Enemy")) SmashEnemy(other.gameObject(), hitEnemy);
}
