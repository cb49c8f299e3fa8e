/*
 * Carries the character from its spawn to its death or win. A frame's confirm signal becomes a
 * push in EarlyUpdate; Update then grows the character in or swings its aim, and moves the meter.
 * Aim angle and meter level are the shared state: the swing and the pulse change them, and a fwump
 * spends both and starts them over. Contacts lead to Die or PlayerWin, which leave marks and trail
 * on the track, destroy the character and hand over to GameplayManager::EndRound.
 */
#include "game/round/player.h"

#include <algorithm>
#include <array>
#include <string>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "controls/controller_vibrate.h"
#include "controls/controls_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "game/round/camera_shake_new.h"
#include "game/round/gameplay_manager.h"
#include "game/round/tutorial.h"
#include "presentation/swing_step.h"
#include "save/save_manager.h"
#include "ui/new_unlock.h"
#include "ui/menus_manager.h"

namespace {

// Fwumps are weaker while the power effect holds the meter full.
constexpr float kPowerFwumpFactor = 0.75f;
// Even a fwump from the meter's bottom is heard.
constexpr float kQuietestBoostSound = 0.5f;
// Character 10's spinner slows by this many degrees per frame-step for each second.
constexpr float kSpinnerSlowdown = 15.0f;

void Reparent(const engine::ObjectHandle& child, const engine::ObjectHandle& parent) {
    if (engine::GameObject* object = child.Get()) object->SetParent(parent.Get());
}

// The effect plays while `on`, with the sound beside it.
void ShowWhile(engine::ParticleSystem* effect, bool on, bool clearOnStop) {
    // Acts only when the effect's state differs from `on`, so calling it every frame neither
    // restarts a running effect nor looks up the sound again.
    if (!effect || effect->IsPlaying() == on) return;
    if (on) {
        effect->Play();
    } else {
        effect->Stop();
        if (clearOnStop) effect->Clear();
    }
    if (auto* sound = effect->gameObject().GetComponent<engine::AudioSource>()) sound->SetEnabled(on);
}

void PlayEntry(const std::vector<engine::ComponentRef<engine::ParticleSystem>>& effects, int index) {
    // The index wraps by the length of boostParticle, so another list passed here may be shorter;
    // an index outside it plays nothing.
    if (index < 0 || index >= static_cast<int>(effects.size())) return;
    if (engine::ParticleSystem* effect = effects[index].Get()) effect->Play();
}

}  // namespace

void Player::Awake() {
    // In a challenge the skin is the challenge's own number, so challenge 10 brings the spinner of
    // skin 10.
    currentPlayerSkin = game().menu.playingChallenge ? game().save.currentChallenge : game().save.currentPlayer;
    if (engine::GameObject* container = scene().FindWithTag("Levelpieces")) levelPieceContainer = container->Handle();
    SetShown(deathSpot, false);
    SetShown(winSpot, false);
    ShowMeter();
    playerRB = gameObject().GetComponent<engine::Rigidbody2D>();
    // Held still while it grows in: at scale 0 it has no shape to rest on anything.
    if (engine::Rigidbody2D* body = playerRB.Get()) body->SetSimulated(false);
    transform().localScale = glm::vec3(0.0f);
    SetShown(allBoostBarRelated, false);
    SetShown(directionAngle, false);
    // With limits of -55 and 55 the first swing goes either way about equally often.
    rotatingLeft = playRandom().Range(playerRotationMin, playerRotationMax) <= 0;
    playerRotation = 0;
}

void Player::Update() {
    SpinCharacter10();
    if (game().player.forceEndRound) {
        Die();
        game().player.forceEndRound = false;
    }
    ShowPowerUpEffects();
    powerUp_Long_Modifier = game().round.powerUp_Long_active ? 0.5f : 1.0f;
    SoundSpawnBuzz();
    // GrowIn still returns true in the frame that ends the growth, so aiming starts one frame
    // later. The bar is drawn in here, before PulseMeter moves the level, so it shows the level a
    // fwump has just emptied.
    if (!GrowIn() && !game().menu.disableTouch) AimAndFwump();
    PulseMeter();
    ShrinkGlow();
}

// A fwump starts the spin at full speed and it fades to nothing: a speed of 30 lasts 30 / 15 = 2
// seconds. The direction follows the current aim, so it can turn over in mid-spin as the aim
// crosses zero.
void Player::SpinCharacter10() {
    if (!player_10_spin) return;
    if (player_10_spinSpeeda > 0) {
        if (engine::GameObject* spinner = player_10_spinner.Get()) {
            const float step = player_10_spinSpeeda * game().menu.scaler * (playerRotation < 0 ? -1.0f : 1.0f);
            spinner->transform.SetLocalEulerZ(spinner->transform.LocalEulerZ() + step);
        }
        player_10_spinSpeeda -= time().deltaTime * kSpinnerSlowdown;
        return;
    }
    player_10_spin = false;
    // Refilled for the next spin, as the countdown has left it at or below zero.
    player_10_spinSpeeda = player_10_spinSpeed;
}

void Player::ShowPowerUpEffects() {
    // Particles already out fade by themselves when the power effect ends, while those of the
    // weight effect vanish at once.
    ShowWhile(powerUp_Power_Particle.Get(), game().round.powerUp_Power_active, false);
    ShowWhile(powerUp_Weight_Particle.Get(), game().round.powerUp_Weight_active, true);
}

void Player::SoundSpawnBuzz() {
    if (!spawnPreamble) return;
    spawnPreambleTimer += time().deltaTime;
    // buzzPop lets this through once; with the default times the buzz comes 0.5 seconds after the
    // spawn, well before the growth ends.
    if (spawnPreambleTimer < spawnPreambleTime || !buzzPop) return;
    PlaySound(game(), &AudioManager::PlayBuzz);
    CreateEffect(playerSpawnPreamble, transform().Position());
    buzzPop = false;
}

bool Player::GrowIn() {
    if (!playerGrowing) return false;
    // The timer starts below zero, which adds a wait: from -1.9 to 0.8125 makes about 2.7 seconds
    // until the character appears.
    growTimer += time().deltaTime;
    if (growTimer < growHowLong) return true;
    FinishGrowing();
    return true;
}

void Player::FinishGrowing() {
    PlaySound(game(), &AudioManager::PlayPop);
    CreateEffect(growParticle, transform().Position());
    transform().localScale = glm::vec3(kGrownScale);
    // Physics resumes only after the scale is set, so the body never simulates at scale 0.
    if (engine::Rigidbody2D* body = playerRB.Get()) body->SetSimulated(true);
    // The meter has been pulsing during the growth; this starts the player's first swing from the
    // bottom.
    playerBoostCurrent = playerBoostMin;
    // Taps made while growing are dropped.
    game().controls.ControlReset();
    playerGrowing = false;
    spawnPreamble = false;
    if (game().tutorial.tutorial && !playerInstruct.empty()) {
        tutorial = scene().Instantiate(playerInstruct, glm::vec3(0.0f)).Handle();
    }
}

void Player::EarlyUpdate() {
    if (playerGrowing || game().menu.disableTouch) return;
    if (game().controls.control_Confirm && !game().menu.gamePaused) BoostGo();
}

void Player::AimAndFwump() {
    SetShown(allBoostBarRelated, true);
    SetShown(directionAngle, true);
    SwingAim();
    ShowMeter();
    if (engine::GameObject* indicator = playerRotationIndicator.Get()) {
        // Only the indicator turns here. The angle is relative to the body, which takes it over in
        // BoostGo.
        indicator->transform.SetLocalEulerZ(playerRotation);
    }
}

// A turn at a limit costs one frame, and the angle may pass a limit by one step.
void Player::SwingAim() {
    // At the default speed of 2 and a scaler of 1 this is 2 degrees, or 1 while the long effect
    // halves it.
    const float step = rotationSpeed * powerUp_Long_Modifier * game().menu.scaler;
    SwingStep(playerRotation, rotatingLeft, playerRotationMin, playerRotationMax, step);
}

void Player::ShowMeter() {
    engine::GameObject* fill = playerBoostBarCurrent.Get();
    if (!fill) return;
    // Maps the meter's range to 0 to 1: with 0.1 and 1 as ends, 0.55 gives 0.5. The two ends must
    // differ.
    const float level = (playerBoostCurrent - playerBoostMin) / (playerBoostMax - playerBoostMin);
    fill->transform.localScale = glm::vec3(1.0f, level, 1.0f);
}

// Runs while growing and while touch is disabled too.
void Player::PulseMeter() {
    if (game().round.powerUp_Power_active) {
        // The direction is left alone, so when the effect ends the meter starts falling from full,
        // after one frame for the turn if it was rising.
        playerBoostCurrent = playerBoostMax;
        return;
    }
    const float step = boostingMeterSpeed * game().menu.scaler;
    // The level may pass an end by less than one step; the next frame sets it back to the end and
    // turns. A rise from 0.1 to 1 at 0.03 takes about 30 steps.
    if (boostGoingUp) {
        if (playerBoostCurrent < playerBoostMax) {
            playerBoostCurrent += step;
        } else {
            playerBoostCurrent = playerBoostMax;
            boostGoingUp = false;
        }
    } else if (playerBoostCurrent >= playerBoostMin) {
        playerBoostCurrent -= step;
    } else {
        playerBoostCurrent = playerBoostMin;
        boostGoingUp = true;
    }
}

void Player::ShrinkGlow() {
    if (!boostGlowing) return;
    engine::GameObject* glow = boostGlow.Get();
    // From 2.5 at 0.05 a step the glow lasts about 50 steps. The last one may go below zero, which
    // the lines after this set right.
    if (glow && glow->transform.localScale.x > 0) {
        glow->transform.localScale -= glm::vec3(boostGlowSpeed * game().menu.scaler);
        return;
    }
    if (glow) {
        glow->transform.localScale = glm::vec3(0.0f);
        glow->SetActive(false);
    }
    boostGlowing = false;
}

void Player::BoostGo() {
    RemoveHint();
    // The mark stays on the track where the first fwump was made.
    engine::GameObject* mark = leaveBehind.Get();
    if (mark && !mark->ActiveSelf()) {
        mark->SetActive(true);
        mark->SetParent(levelPieceContainer.Get());
    }
    // Under the long effect each fwump also reverses the swing.
    if (game().round.powerUp_Long_active) rotatingLeft = !rotatingLeft;
    game().controls.ControlReset();
    // Emitters take turns, and the index moves before use: three of them play as 1, 2, 0. An empty
    // list leaves it at 0, which the size check below catches.
    boostCurrent += 1;
    if (boostCurrent > static_cast<int>(boostParticle.size()) - 1) boostCurrent = 0;
    game().round.currentRoundFwumps += 1;
    if (AudioManager* sound = game().audioManager) sound->PlayBoost(std::max(playerBoostCurrent, kQuietestBoostSound));
    // The body must turn before Up is read, or the push would follow the old heading. A body at 20
    // degrees with an aim of -35 ends at -15, and the aim restarts from there at zero.
    transform().SetEulerZ(transform().EulerZ() + playerRotation);
    playerRotation = 0;
    if (engine::Rigidbody2D* body = playerRB.Get()) {
        // At a full meter and the default boostSpeed the push is 5, or 3.75 under the power
        // effect.
        const float factor = game().round.powerUp_Power_active ? kPowerFwumpFactor : 1.0f;
        const glm::vec3 up = transform().Up();
        body->AddForce(glm::vec2(up.x, up.y) * (factor * playerBoostCurrent * boostSpeed), engine::ForceMode2D::Force);
    }
    if (boostCurrent < static_cast<int>(boostParticle.size())) {
        if (engine::ParticleSystem* effect = boostParticle[boostCurrent].Get()) {
            // Must be set before BoostParticle plays the emitter. A stronger fwump allows more
            // particles: 0.1 gives 20 and a full meter 200.
            effect->maxParticles = static_cast<int>(playerBoostCurrent * playerBoostParticleAmmount);
        }
    }
    BoostParticle();
    // Emptied last, since sound, push and particles above all read the level.
    playerBoostCurrent = playerBoostMin;
}

void Player::BoostParticle() {
    PlayEntry(boostParticle, boostCurrent);
    if (currentPlayerSkin == 9) CreateEffect(player_09_booster, transform().Position());
    if (currentPlayerSkin == 11) {
        PlayEntry(player_11_boostParticle, boostCurrent);
    } else if (currentPlayerSkin == 10) {
        // A fwump during a spin brings it back to full speed.
        player_10_spin = true;
        player_10_spinSpeeda = player_10_spinSpeed;
    }
    boostGlowing = true;
    if (engine::GameObject* glow = boostGlow.Get()) {
        glow->transform.localScale = glm::vec3(boostGlowSize);
        glow->SetActive(true);
    }
}

void Player::PlayerDeath() {
    // Read first, because the effect is created after the character has been given up for
    // destruction.
    const glm::vec3 where = transform().Position();
    RemoveHint();
    // The names are the other way round: this one stops the music at once.
    AskMusic(game(), &MusicManager::SlowStopMusic);
    SetShown(deathSpot, true);
    // The boost particles go under the trail before the trail moves to the track, so both outlive
    // the character.
    Reparent(allBoostParticles, trail);
    LeaveTrailBehind();
    // The calls after this still use the component, so they count on Destroy leaving it alive
    // until this method returns.
    scene().Destroy(gameObject());
    GameplayManager::EndRound(game());
    FeelDeath();
    PlaySound(game(), &AudioManager::PlayPlayerFail);
    CreateEffect(deathParticle, where);
    game().tutorial.CountDeath();
}

void Player::FeelDeath() {
    game().shake.shakeSmall = true;
    ControllerVibrate::Vibrate(game(), false);
}

void Player::RemoveHint() {
    // Called at every fwump and at death; once the hint is gone the handle gives null and nothing
    // happens.
    if (!game().tutorial.tutorial) return;
    if (engine::GameObject* hint = tutorial.Get()) scene().Destroy(*hint);
}

void Player::PlayerWin() {
    const glm::vec3 where = transform().Position();
    UnlockChallengeCharacter();
    // The names are the other way round: this one glides the music down before it stops.
    AskMusic(game(), &MusicManager::FullStopMusic);
    // A win must not look like a death: its own mark and the character's exit.
    SetShown(winSpot, true);
    LeaveTrailBehind();
    // Must be set before EndRound, so that the round is already marked as won when it closes.
    game().round.wonRound = true;
    scene().Destroy(gameObject());
    GameplayManager::EndRound(game());
    PlaySound(game(), &AudioManager::PlayBestHighScore);
    CreateEffect(winParticle, where);
}

void Player::LeaveTrailBehind() { Reparent(trail, levelPieceContainer); }

void Player::UnlockChallengeCharacter() {
    // Only the first win changes this; any other value is kept.
    if (game().save.extraPlayersUnlocked == 0) game().save.extraPlayersUnlocked = 1;
    int* flag = game().save.CharacterUnlock(game().save.currentChallenge);
    // Null means the number has no character. The win still counts, but only the log tells of it.
    if (!flag) {
        engine::Log::Error("Player: won challenge " + std::to_string(game().save.currentChallenge) +
                           ", which unlocks no character (challenges are 1 to 12)");
        return;
    }
    // Winning a challenge again brings no second unlock notice.
    if (*flag != 0) return;
    *flag = 1;
    game().notice.playerUnlockParticle = true;
}

void Player::Die() {
    PlayerDeath();
    // Later contacts test this flag, so one death isn't counted twice when several colliders
    // touch.
    playerDead = true;
}

void Player::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const engine::GameObject& other = collision.gameObject;
    // The power effect shields from enemies only; KillPlayer surfaces and the rear barrier still
    // kill.
    if (other.CompareTag("Enemy") && !game().round.powerUp_Power_active && !playerDead) {
        Die();
    } else if (other.CompareTag("KillPlayer") && !playerDead) {
        Die();
    } else if (other.CompareTag("FinishLine") && !playerWon) {
        CreateEffect(finishChallengeParticle, other.transform.Position());
        PlayerWin();
        playerWon = true;
    }
}

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("RearBarrier") && !playerDead) Die();
}

void Player::CreateEffect(const std::string& templateName, const glm::vec3& position) {
    if (templateName.empty()) return;
    // Effects hang under the level pieces and not under the character, so they can play on after
    // it is destroyed.
    scene().Instantiate(templateName, position, levelPieceContainer.Get());
}
