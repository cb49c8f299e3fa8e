/*
 * Pushes the player while they are inside the trigger and makes the arrows and the active rail
 * show it. Start fixes the side once, Update refreshes pushModified from the round's power-ups,
 * and the trigger callbacks apply that force and adjust the visuals.
 */
#include "game/hazard/enemy_04.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

namespace {

constexpr float kPushingArrowSpeed = 1.5f;
constexpr float kIdleArrowSpeed = 0.25f;

}  // namespace

void Enemy_04::Start() {
    // The side has to be settled before the branch below, which turns the object and picks the
    // arrows to match.
    if (game().menu.playingSurvival) goingRight = trackRandom().CoinFlip();
    if (goingRight) {
        SetShown(arrowsRight, true);
    } else {
        FaceLeft();
    }
    ShowRail(false);
}

void Enemy_04::FaceLeft() {
    // Half a turn makes Right() point the other way, so the push code needs no case for left
    // rails.
    transform().SetLocalEulerZ(transform().LocalEulerZ() + 180.0f);
    SetShown(arrowsLeft, true);
}

void Enemy_04::Update() {
    pushModified = push * game().round.powerUp_TimeSpeed * game().round.powerUp_Weight;
}

// The weight power-up freezes the arrows and cancels the push.
void Enemy_04::OnTriggerStay2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    ShowRail(true);
    if (game().round.powerUp_Weight_active) {
        SetArrowSpeed(game().round.powerUp_Weight * kPushingArrowSpeed);
        return;
    }
    SetArrowSpeed(game().round.powerUp_TimeSpeed * kPushingArrowSpeed);
    // A player collider without a body still lights the rail and speeds up the arrows, but
    // receives no force.
    if (engine::Rigidbody2D* body = other.AttachedRigidbody()) {
        const glm::vec3 right = transform().Right();
        body->AddForce(glm::vec2(right.x, right.y) * pushModified, engine::ForceMode2D::Force);
    }
}

void Enemy_04::OnTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    SetArrowSpeed(game().round.powerUp_TimeSpeed * kIdleArrowSpeed);
    ShowRail(false);
}

engine::ParticleSystem* Enemy_04::ActiveArrows() const {
    // Follows goingRight at the time of the call; changing that flag after Start would select the
    // other arrows without turning the rail.
    engine::GameObject* arrows = (goingRight ? arrowsRight : arrowsLeft).Get();
    return arrows ? arrows->GetComponent<engine::ParticleSystem>() : nullptr;
}

void Enemy_04::SetArrowSpeed(float speed) const {
    if (engine::ParticleSystem* arrows = ActiveArrows()) arrows->simulationSpeed = speed;
}

void Enemy_04::ShowRail(bool shown) const { SetShown(activeRail, shown); }
