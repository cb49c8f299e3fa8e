#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

// The player character: grows in, swings its aim, pulses its meter and fwumps on a confirm signal.
// Templates name the effects it creates; empty names create nothing.
class Player : public GameComponent {
public:
    engine::ComponentRef<engine::Rigidbody2D> playerRB;
    engine::ObjectHandle allBoostBarRelated;
    engine::ObjectHandle playerBoostBarCurrent;
    engine::ObjectHandle playerRotationIndicator;
    engine::ObjectHandle directionAngle;
    float playerBoostCurrent = 0;
    float playerBoostMin = 0.1f;
    float playerBoostMax = 1;
    float playerBoostParticleAmmount = 200;
    float boostingMeterSpeed = 0.03f;
    float boostSpeed = 5;
    bool boostGoingUp = true;
    bool playerGrowing = true;
    float playerRotation = 0;
    bool rotatingLeft = true;
    float rotationSpeed = 2;
    float playerRotationMin = -55;
    float playerRotationMax = 55;
    std::string deathParticle;
    std::string growParticle;
    std::vector<engine::ComponentRef<engine::ParticleSystem>> boostParticle;
    int boostCurrent = 0;
    engine::ObjectHandle boostGlow;
    bool boostGlowing = false;
    float boostGlowSize = 2.5f;
    float boostGlowSpeed = 0.05f;
    engine::ObjectHandle allBoostParticles;
    engine::ObjectHandle trail;
    engine::ObjectHandle deathSpot;
    // Shown at a win in place of the death mark.
    engine::ObjectHandle winSpot;
    engine::ObjectHandle leaveBehind;
    bool buzzPop = true;
    std::string finishChallengeParticle;
    // The character's exit at a win, in place of the death effect.
    std::string winParticle;
    bool playerDead = false;
    bool playerWon = false;
    std::string playerInstruct;
    engine::ObjectHandle tutorial;
    engine::ObjectHandle levelPieceContainer;
    float growTimer = -1.9f;
    float growHowLong = 0.8125f;
    std::string playerSpawnPreamble;
    bool spawnPreamble = true;
    float spawnPreambleTimer = 0;
    float spawnPreambleTime = 0.5f;
    int currentPlayerSkin = 0;
    std::string player_09_booster;
    engine::ObjectHandle player_10_spinner;
    float player_10_spinSpeed = 1;
    float player_10_spinSpeeda = 1;
    bool player_10_spin = false;
    std::vector<engine::ComponentRef<engine::ParticleSystem>> player_11_boostParticle;
    engine::ComponentRef<engine::ParticleSystem> powerUp_Power_Particle;
    engine::ComponentRef<engine::ParticleSystem> powerUp_Weight_Particle;
    float powerUp_Long_Modifier = 0.5f;

    // Scale of a grown character; templates are drawn for it.
    static constexpr float kGrownScale = 0.195f;

    void BoostGo();
    void BoostParticle();
    void PlayerDeath();
    void PlayerWin();

    void Awake() override;
    Player() { UseEarlyUpdate(); }

    // The fwump, before the physics steps: its push shows in the frame that read the tap.
    void EarlyUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    // The camera shake and the vibration of a death; scripted variants may go without.
    virtual void FeelDeath();
    void SpinCharacter10();
    void ShowPowerUpEffects();
    void SoundSpawnBuzz();
    // True while still growing in.
    bool GrowIn();
    void FinishGrowing();
    void AimAndFwump();
    void SwingAim();
    void ShowMeter();
    void PulseMeter();
    void ShrinkGlow();
    void Die();
    void RemoveHint();
    // Leaves the trail (and what hangs under it) on the track when the character goes.
    void LeaveTrailBehind();
    void UnlockChallengeCharacter();
    void CreateEffect(const std::string& templateName, const glm::vec3& position);
};
