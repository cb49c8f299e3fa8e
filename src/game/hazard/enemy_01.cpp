/*
 * Drives a sideways-moving hazard as a small state machine: Update either slides it or, while stop
 * is set, hands the frame to CountPause, which clears stop when the wait is over. Collision
 * callbacks only flip goingLeft and set flags, so movement reacts on the next Update. Two latches
 * filter contacts: ignoreEnemy, released by a delayed Invoke, and ignoreTurn, released after two
 * physics steps. A separate stuckTimer removes a hazard that stays pressed against a wall.
 */
#include "game/hazard/enemy_01.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collision_2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "game/round/gameplay_manager.h"
#include "game/round/tutorial.h"
#include "ui/menus_manager.h"

namespace {

// Zero x gives the indicator no width, so nothing of it shows between pauses.
constexpr glm::vec3 kIndicatorIdle{0.0f, 0.15f, 0.15f};
constexpr float kIndicatorFull = 0.87f;
constexpr float kIgnoreEnemySeconds = 0.01f;
constexpr float kStuckSeconds = 5.0f;
// From a quarter screen below the view to one screen above it.
constexpr float kEffectBottomViewport = -0.25f;
constexpr float kEffectTopViewport = 2.0f;

}  // namespace

void Enemy_01::StopAndTurn() {
    stop = true;
    goingLeft = !goingLeft;
}

void Enemy_01::JustTurn() {
    goingLeft = !goingLeft;
    // The latch set by the collision handler reopens only after this delay. Two contacts in the
    // same instant would otherwise flip goingLeft twice and leave the hazard on its old course.
    Invoke("IgnoreEnemy", &Enemy_01::IgnoreEnemy, kIgnoreEnemySeconds);
}

void Enemy_01::IgnoreEnemy() { ignoreEnemy = false; }

void Enemy_01::HitWallParticle(int sound) {
    // Out of range, the bump sound is skipped together with the effect.
    if (hitWallParticle.empty() || !InEffectRange()) return;
    // Parented beside the hazard rather than under it, so the effect does not travel along with
    // it.
    scene().Instantiate(hitWallParticle, transform().Position(), gameObject().Parent());
    if (sound == 1) PlaySound(game(), &AudioManager::PlayEnemy01_Bump);
}

bool Enemy_01::InEffectRange() const {
    const engine::Camera* camera = engine().render().MainCamera();
    if (!camera) return false;
    const float y = transform().Position().y;
    return y >= camera->ViewportToWorldPoint({0.0f, kEffectBottomViewport, 0.0f}).y &&
           y <= camera->ViewportToWorldPoint({0.0f, kEffectTopViewport, 0.0f}).y;
}

// A hazard built touching a wall would otherwise turn on a contact that only its creation made.
void Enemy_01::OnEnable() {
    ignoreTurn = true;
    StartRoutine(AllowTurnAfterTwoPhysicsSteps());
}

engine::Routine Enemy_01::AllowTurnAfterTwoPhysicsSteps() {
    co_await engine::PhysicsStep();
    co_await engine::PhysicsStep();
    ignoreTurn = false;
}

void Enemy_01::Start() {
    ignoreTurn = false;
    ShowTutorialHint();
    SetIndicatorScale(kIndicatorIdle);
    if (!game().menu.playingSurvival) return;
    goingLeft = trackRandom().CoinFlip();
    // About half start part-way through a pause, so neighbours do not move in step.
    stop = trackRandom().CoinFlip();
    // The timer begins anywhere in the pause, so the remaining wait varies from nothing to the
    // full howLongToStop.
    if (stop) stopTimer = trackRandom().Range(0.0f, howLongToStop);
}

void Enemy_01::ShowTutorialHint() {
    // The counter is shared through the game, so hazards starting at 0 and 1 show the hint and
    // later ones do not.
    if (!game().tutorial.tutorial || game().tutorial.enemy01_tutorial > 1) return;
    game().tutorial.enemy01_tutorial += 1;
    SetShown(instruct, true);
}

void Enemy_01::Update() {
    moveSpeedModified = moveSpeed * game().round.powerUp_TimeSpeed;
    if (stop) {
        CountPause();
        return;
    }
    const float step = moveSpeedModified * game().menu.scaler;
    transform().Translate(transform().Right() * (goingLeft ? -step : step));
}

void Enemy_01::CountPause() {
    // With the default 1.5 s pause, a timer of 0.75 gives 0.87 * 0.5 = 0.435, half of the full
    // size.
    const float s = kIndicatorFull * std::min(1.0f, stopTimer / howLongToStop);
    SetIndicatorScale({s, s, 0.125f});
    stopTimer += time().deltaTime * game().round.powerUp_TimeSpeed;
    if (stopTimer <= howLongToStop) return;
    stopTimer = 0;
    SetIndicatorScale(kIndicatorIdle);
    HitWallParticle(0);
    stop = false;
}

void Enemy_01::SetIndicatorScale(const glm::vec3& scale) {
    if (engine::GameObject* indicator = moveTimerObject.Get()) indicator->transform.localScale = scale;
}

void Enemy_01::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject& other = collision.gameObject;
    if (other.CompareTag("Enemy") && !ignoreEnemy) {
        ignoreEnemy = true;
        JustTurn();
        HitWallParticle(1);
    } else if (other.CompareTag("KillPlayer") && !ignoreTurn) {
        // Each accepted wall hit starts a fresh count, so short waits at successive walls do not
        // add up to the stuck limit.
        stuckTimer = 0;
        StopAndTurn();
        HitWallParticle(1);
    }
}

void Enemy_01::OnCollisionStay2D(const engine::Collision2D& collision) {
    // A hazard already marked can still receive contacts, and this keeps it from being logged and
    // destroyed again.
    if (!collision.gameObject.CompareTag("KillPlayer") || gameObject().IsMarkedForDestruction()) return;
    stuckTimer += time().deltaTime;
    if (stuckTimer <= kStuckSeconds) return;
    engine::Log::Info("Enemy01 got STUCK so despawned, womp womp");
    scene().Destroy(gameObject());
}
