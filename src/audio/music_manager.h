#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/object_handle.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "game/game_component.h"

namespace engine {
class AudioSource;
}

// One layer of the music: a looping audio source, with a low-pass filter on its object.
using MusicLayer = engine::ComponentRef<engine::AudioSource>;
using MusicLayers = std::vector<MusicLayer>;

// The music director. A round's song is a stack of layers started together, silent and muffled,
// so that all stay in step; raising a layer fades it in and opens its filter. Survival builds a
// fresh song from the pools each round and raises a layer on the beat each time the score passes
// the next threshold; a challenge raises its fixed list on a time schedule. The power-ups bend the
// pitch of the whole stack; death, victory and pause stop or glide it; the menus have three layers
// of their own. Requests are flags served in the next frame.
class MusicManager : public GameComponent {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Cutoffs in hertz: a silent layer waits muffled; a raised one plays open.
    static constexpr float kClosedCutoff = 10.0f;
    static constexpr float kOpenCutoff = 22000.0f;
    static constexpr float kBestScoreCutoff = 1250.0f;

    // Scene content.
    MusicLayers starter;
    MusicLayers bass;
    MusicLayers addon_major;
    MusicLayers extra;
    MusicLayers addon_minor;
    // 0: the best-score layer; 1 and 2: character 12's pair in place of a major add-on.
    std::array<MusicLayer, 3> special;
    std::array<MusicLayer, 3> menuMusic;
    // 0-2 for the first menu layer, 3-5 for the second, 6-7 for the third.
    std::array<Clip, 8> menu_Tracks;
    MusicLayers challengeMusic01, challengeMusic02, challengeMusic03, challengeMusic04, challengeMusic05,
        challengeMusic06, challengeMusic07, challengeMusic08, challengeMusic09, challengeMusic10, challengeMusic11,
        challengeMusic12;
    // One raise timer per song position.
    std::vector<float> timers;

    // The song of the round, in raising order.
    MusicLayers currentTrack;
    MusicLayers starter_tracks, bass_tracks, addon_major_tracks, extra_tracks;
    MusicLayers addon_minor_tracks;
    MusicLayers minor_tracks;
    MusicLayers major_tracks;
    MusicLayers all_tracks;
    int randomizer = 0;
    float beatTimingSound = 0.51725f;
    float beatTimerSound = 0;
    float beatTiming = 0.51725f;
    float beatTimer = 0;
    bool allowAdd = false;
    bool addNext = false;
    int currentLayer = 0;
    bool musicSlow = false;
    bool musicFullStop = false;
    bool musicPause = false;
    bool musicUnPause = false;
    bool loweringMajors = false;
    float raiseTime = 4;
    float raiseSpeedChallenge = 1;
    float raiseTimeChallenge = 0;
    float raiseTimer = 0;
    bool musicStarted = false;
    int howManyTracksInASong = 8;
    int howManyTracksActual = 8;
    bool minorsAdded = false;
    bool readyToSwap = true;
    bool menuMusicSlowDown = false;
    bool menuMusicSpeedUp = false;
    float powerupSlowDown = 0.75f;
    float powerupSpeedUp = 1.1f;

    // The song rebuilt, then its first layer heard.
    void StartMusic();
    void StopMusic();
    void StartBestScore();
    // The names are the other way round: this one stops the stack at once...
    void SlowStopMusic();
    // ...and this one glides it down before it stops.
    void FullStopMusic();
    void PauseMusic();
    void UnPauseMusic();
    void StartMenuMusic();
    void StopMenuMusic();
    // A fresh song for the round about to be played (none outside a round), every layer silent.
    void MusicReset();
    void SwapMajorForMinor();

    // The song as heard: each layer of currentTrack by name with its volume, cutoff and pitch.
    nlohmann::json DumpState() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    float Level() const;
    const MusicLayers& ChallengeList(int challenge) const;
    void BuildSurvivalSong();
    void BuildChallengeSong();
    void MoveRandomLayer(MusicLayers& from, MusicLayers& to);
    void PickOneAndSpareTheRest(MusicLayers& pool);

    void EarnLayers();
    void FollowTheBeat();
    void CountSoundBeat();
    void CountMusicBeat();
    void BendPitch();
    void RaiseEarnedLayer();
    void FadeMajorsOut();
    void ArmSwap();
    void ServeStops();
    void ServePause();
    void ServeMenuGlides();
    engine::Routine RaiseLayer(int position);

    // The director's own draws, apart from the game's, so that what it picks never changes a track.
    engine::Random songRandom;
};

// The challenge songs in challenge order, [0] being challengeMusic01.
inline constexpr std::array kChallengeMusic = {
    &MusicManager::challengeMusic01, &MusicManager::challengeMusic02, &MusicManager::challengeMusic03,
    &MusicManager::challengeMusic04, &MusicManager::challengeMusic05, &MusicManager::challengeMusic06,
    &MusicManager::challengeMusic07, &MusicManager::challengeMusic08, &MusicManager::challengeMusic09,
    &MusicManager::challengeMusic10, &MusicManager::challengeMusic11, &MusicManager::challengeMusic12,
};

// Asks the game's music director for `request`; nothing when the scene has none.
inline void AskMusic(GameContext& game, void (MusicManager::*request)()) {
    if (game.musicManager) (game.musicManager->*request)();
}
