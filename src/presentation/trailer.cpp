#include "presentation/trailer.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collision_2d.h"
#include "engine/render/particle_system.h"
#include "presentation/trailer_titles.h"

void Trailer::Awake() {
    Player::Awake();
    currentPlayerSkin = trailerSkin;
    // The swing starts to the left whatever the draw said, and at its normal speed.
    rotatingLeft = true;
    powerUp_Long_Modifier = 1.0f;
    menu().disableTouch = false;
    StartMusicLayer(0);
}

void Trailer::Update() {
    SpinCharacter10();
    EmitAngleEffect();
    SoundSpawnBuzz();
    if (!GrowIn()) {
        if (controls().control_Confirm && !menu().gamePaused) BoostGo();
        SetShown(allBoostBarRelated, true);
        SetShown(directionAngle, true);
        if (!boostNow) SwingUntilTheScriptedFwump();
        ShowMeter();
        if (engine::GameObject* indicator = playerRotationIndicator.Get()) {
            indicator->transform.SetLocalEulerZ(playerRotation);
        }
    }
    PulseMeter();
    ShrinkGlow();
}

void Trailer::EmitAngleEffect() {
    if (!angleParticleEmmiting) return;
    engine::ParticleSystem* effect = angleParticle.Get();
    if (effect && !effect->IsPlaying()) effect->Play();
    angleParticleTimeToEmit -= time().deltaTime;
    if (angleParticleTimeToEmit > 0.0f) return;
    if (effect) effect->Stop();
    angleParticleEmmiting = false;
    angleParticleTimeToEmit = 0.0f;
}

// Every frame in which the aim moves adds its step to the sweep; the frames that turn add nothing.
void Trailer::SwingUntilTheScriptedFwump() {
    const float before = playerRotation;
    SwingAim();
    if (playerRotation != before) rotationAngle += rotationSpeed * time().deltaTime * 60.0f;
    if (rotationAngle >= kSweepDegrees) ScriptedFwump();
}

void Trailer::ScriptedFwump() {
    StartMusicLayer(1);
    StartMusicLayer(2);
    if (TrailerTitles* cards = titles.Get()) cards->Begin();
    playerRotation = 0;
    game().trailer.trailer_Destroy = true;
    BoostGo();
    boostNow = true;
}

// A player's fwump, then the aim's effect.
void Trailer::BoostGo() {
    Player::BoostGo();
    angleParticleEmmiting = true;
    angleParticleTimeToEmit = kAngleEffectSeconds;
}

void Trailer::StartMusicLayer(std::size_t entry) {
    if (entry < music.size()) SetShown(music[entry], true);
}

// Hazards kill whatever power-up runs, and so does the rear barrier.
void Trailer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject& other = collision.gameObject;
    const bool deadly = other.CompareTag("KillPlayer") || other.CompareTag("RearBarrier") || other.CompareTag("Enemy");
    if (deadly && !playerDead) {
        Die();
    } else if (other.CompareTag("FinishLine") && !playerWon) {
        CreateEffect(finishChallengeParticle, other.transform.Position());
        PlayerWin();
        playerWon = true;
    }
}
