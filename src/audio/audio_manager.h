#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/object_handle.h"
#include "engine/core/random.h"
#include "game/game_component.h"

namespace engine {
class AudioSource;
}

// The sound-effect player: every one-shot effect of the game, each with its own clip, volume
// factor and pitch, through a small pool of players used in turn (the buzz and the pop have one
// of their own). There is no check whether a player is still sounding: the pool's size is how many
// effects overlap before the oldest is cut off. The saved sound volume is read at every play.
class AudioManager : public GameComponent {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    using Player = engine::ComponentRef<engine::AudioSource>;

    std::vector<Player> soundPlayers;
    Player buzzPopPlayer;
    int soundPlayerCounter = 0;
    std::vector<Clip> menuMove;
    int menuMoveCurrent = 0;
    Clip menuSelect;
    Clip negativeSound;
    Clip buzz;
    Clip pop;
    Clip playerFail;
    Clip playerBoost;
    Clip enemy01_bump;
    Clip best_HighScore;
    Clip best_LastRound;
    Clip powerUp_Explode;
    Clip powerUp_Bomb_Explode;
    std::vector<Clip> enemySmash;

    void PlayMenuMove();
    void PlayMenuSelect();
    void PlayMenuMoveFast();
    void PlayNegativeSound();
    void PlayEnemy01_Bump();
    void PlayBuzz();
    void PlayPop();
    void PlayPlayerFail();
    void PlayBestHighScore();
    void PlayBestLastRound();
    // `boostLevel` (at least 0.5) is both the volume factor and how far the pitch drops below 2.
    void PlayBoost(float boostLevel);
    void PlayPowerUpExplode();
    void PlayPowerUpBombExplode();
    void PlayPowerUpPowerExplode();
    void PlayLineSmashExplode();
    // Moves on to the next pool player without playing.
    void ButtonPlayerCount();

    // Where the pool stands, for the state dump.
    nlohmann::json DumpState() const;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::AudioSource* PoolPlayer() const;
    void Play(const char* effect, engine::AudioSource* player, const Clip& clip, float volumeFactor, float pitch);
    Clip RandomSmash();

    // The effects' own draws, apart from the game's, so that a sound never changes a track.
    engine::Random effectRandom;
};

// Plays `effect` on the game's sound-effect player; nothing when the scene has none.
inline void PlaySound(GameContext& game, void (AudioManager::*effect)()) {
    if (game.audioManager) (game.audioManager->*effect)();
}
