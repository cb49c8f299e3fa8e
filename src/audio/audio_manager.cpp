/*
 * Turns each effect into one call of Play with its own clip, volume factor and pitch, some pitches
 * and clips being drawn at random. Play sets up the source, starts it, moves the pool index on and
 * records the request in the game's effect log. The index is shared by the pool effects, and each
 * takes its player before Play advances it. Awake has to run first, since it registers the manager
 * with the game and seeds the draws.
 */
#include "audio/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {

constexpr uint32_t kEffectStream = 0xeffec75u;

// The next index of a list used in turn, back to 0 after the last.
int NextInTurn(int index, size_t count) { return index + 1 >= static_cast<int>(count) ? 0 : index + 1; }

}  // namespace

void AudioManager::Awake() {
    game().audioManager = this;
    effectRandom.Seed(engine().seed() ^ kEffectStream);
}

void AudioManager::OnDestroy() {
    // Another manager may have registered itself by now; its entry is left alone.
    if (game().audioManager == this) game().audioManager = nullptr;
}

// Null for an empty pool or an unset player; Play then still logs the effect. The index does not
// move here.
engine::AudioSource* AudioManager::PoolPlayer() const {
    const size_t at = static_cast<size_t>(soundPlayerCounter);
    return at < soundPlayers.size() ? soundPlayers[at].Get() : nullptr;
}

// Whatever the player was sounding is cut off.
void AudioManager::Play(const char* effect, engine::AudioSource* player, const Clip& clip, float volumeFactor,
                        float pitch) {
    const float volume = game().SoundVolume() * volumeFactor;
    if (player) {
        player->volume = volume;
        player->pitch = pitch;
        player->clip = clip;
        // A switched-off source takes the new settings but is not started.
        if (player->IsActiveAndEnabled()) player->Play();
    }
    // Moves on after the buzz and the pop too, though they do not use the pool. With three players
    // the index runs 0, 1, 2, 0.
    ButtonPlayerCount();
    SoundEffectLog& log = game().soundEffects;
    log.lastEffect = effect;
    log.lastClip = clip ? clip->Name() : "";
    log.lastVolume = volume;
    log.lastPitch = pitch;
    log.effectsPlayed[effect] += 1;
}

void AudioManager::ButtonPlayerCount() { soundPlayerCounter = NextInTurn(soundPlayerCounter, soundPlayers.size()); }

AudioManager::Clip AudioManager::RandomSmash() {
    // Returns before drawing, so an empty list leaves the random sequence where it was.
    if (enemySmash.empty()) return nullptr;
    return enemySmash[static_cast<size_t>(effectRandom.Range(static_cast<int>(enemySmash.size())))];
}

// The index moves on before the play, so the first move after start-up plays the second clip.
void AudioManager::PlayMenuMove() {
    menuMoveCurrent = NextInTurn(menuMoveCurrent, menuMove.size());
    const Clip clip = menuMove.empty() ? nullptr : menuMove[static_cast<size_t>(menuMoveCurrent)];
    Play("PlayMenuMove", PoolPlayer(), clip, 0.8f, 1.0f);
}

void AudioManager::PlayMenuSelect() { Play("PlayMenuSelect", PoolPlayer(), menuSelect, 1.0f, 1.0f); }

void AudioManager::PlayMenuMoveFast() { Play("PlayMenuMoveFast", PoolPlayer(), menuSelect, 0.3f, 3.0f); }

void AudioManager::PlayNegativeSound() { Play("PlayNegativeSound", PoolPlayer(), negativeSound, 1.0f, 1.0f); }

void AudioManager::PlayEnemy01_Bump() {
    Play("PlayEnemy01_Bump", PoolPlayer(), enemy01_bump, 0.6f, effectRandom.Range(0.7f, 1.0f));
}

void AudioManager::PlayBuzz() { Play("PlayBuzz", buzzPopPlayer.Get(), buzz, 1.0f, 0.8f); }

void AudioManager::PlayPop() { Play("PlayPop", buzzPopPlayer.Get(), pop, 1.0f, 1.0f); }

void AudioManager::PlayPlayerFail() {
    Play("PlayPlayerFail", PoolPlayer(), playerFail, 1.0f, effectRandom.Range(0.9f, 1.1f));
}

void AudioManager::PlayBestHighScore() { Play("PlayBestHighScore", PoolPlayer(), best_HighScore, 1.0f, 0.85f); }

// Passing the last round has its own two-bell nod, a step above the best score's chime.
void AudioManager::PlayBestLastRound() { Play("PlayBestLastRound", PoolPlayer(), best_LastRound, 1.0f, 1.25f); }

// A level of 0.5 gives half the volume and pitch 1.5; a level of 1 gives the full volume and pitch
// 1.
void AudioManager::PlayBoost(float boostLevel) {
    Play("PlayBoost", PoolPlayer(), playerBoost, boostLevel, 2.0f - boostLevel);
}

void AudioManager::PlayPowerUpExplode() {
    Play("PlayPowerUpExplode", PoolPlayer(), powerUp_Explode, 1.0f, effectRandom.Range(0.95f, 1.05f));
}

void AudioManager::PlayPowerUpBombExplode() {
    Play("PlayPowerUpBombExplode", PoolPlayer(), powerUp_Bomb_Explode, 1.0f, effectRandom.Range(0.95f, 1.05f));
}

void AudioManager::PlayPowerUpPowerExplode() {
    // Drawn in its own statement: C++ leaves the evaluation order of arguments open, and the clip
    // and the pitch draw from the same sequence.
    const Clip clip = RandomSmash();
    Play("PlayPowerUpPowerExplode", PoolPlayer(), clip, 0.9f, effectRandom.Range(1.0f, 1.25f));
}

void AudioManager::PlayLineSmashExplode() {
    const Clip clip = RandomSmash();
    Play("PlayLineSmashExplode", PoolPlayer(), clip, 0.8f, effectRandom.Range(1.1f, 1.3f));
}

nlohmann::json AudioManager::DumpState() const {
    return {{"soundPlayerCounter", soundPlayerCounter}, {"menuMoveCurrent", menuMoveCurrent}};
}
