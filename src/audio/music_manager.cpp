/*
 * Builds a round's song as an ordered list of already running audio sources and then makes it grow
 * by raising their volume and filter cutoff. Each frame Update first notes whether a layer has
 * been earned, then, while musicStarted holds, counts beats, bends the pitch and raises or fades
 * layers, and last serves the stop, pause and menu requests. addNext says that a layer is earned
 * and allowAdd that it may come in now; RaiseEarnedLayer needs both and clears both. Start has to
 * run before the first song, because it fills all_tracks, on which the pitch changes and stops
 * work.
 */
#include "audio/music_manager.h"

#include <algorithm>

#include "engine/audio/audio_low_pass_filter.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace {

// A layer counts as raised once its filter is this open.
constexpr float kRaisedCutoff = 10000.0f;
// A raise opens the filter from the closed cutoff up to this.
constexpr float kFadeTopCutoff = 10010.0f;
// Layer k + 1 is earned once the score exceeds this times k squared.
constexpr float kScorePerLayerSquared = 1.25f;
// With eight layers the last one is earned above 1.25 * 36 = 45 points, so the full song is
// normally heard for a while before the swap.
constexpr float kSwapScore = 80.0f;
// Songs grow by at least this many minor layers at the swap.
constexpr int kMinorLayersAtSwap = 3;
constexpr int kCharacterWithSpecialPair = 12;
// The pause glides on the unscaled time (the game's is stopped), the resume on the game's.
constexpr float kPauseGlideRate = 1.5f;
// From pitch 0 to 1 in a third of a second; the pause takes two thirds for the way down.
constexpr float kResumeGlideRate = 3.0f;
constexpr uint32_t kSongStream = 0x5eed50a6u;

// Each challenge's schedule: the factor on the fade time, and the beats of round time per layer.
struct ChallengeSchedule {
    // Multiplies raiseTime, so a smaller value fades faster: with 4 seconds, 0.01 gives 0.04
    // seconds and 3 gives 12.
    float raiseSpeed;
    // At 0 a layer is due as soon as the round time is above zero, so the whole list comes in at
    // one layer a frame.
    float beatsPerLayer;
};
constexpr std::array<ChallengeSchedule, 12> kChallengeSchedules{{
    {0.01f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.75f, 1.5f},
    {3.0f, 0.25f}, {1.0f, 1.0f}, {0.01f, 0.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
}};

float Lerp(float from, float to, float fraction) { return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f); }

engine::AudioLowPassFilter* FilterOf(const engine::AudioSource& source) {
    return source.gameObject().GetComponent<engine::AudioLowPassFilter>();
}

// A source without a filter counts as fully open, so RaiseLayer skips the fade and puts it
// straight to full volume.
float CutoffOf(const engine::AudioSource& source) {
    const engine::AudioLowPassFilter* filter = FilterOf(source);
    return filter ? filter->CutoffFrequency() : MusicManager::kOpenCutoff;
}

void SetLevel(const MusicLayer& layer, float volume, float cutoff) {
    engine::AudioSource* source = layer.Get();
    if (!source) return;
    source->volume = volume;
    if (engine::AudioLowPassFilter* filter = FilterOf(*source)) filter->SetCutoffFrequency(cutoff);
}

void SetPitch(std::span<const MusicLayer> layers, float pitch) {
    for (const MusicLayer& layer : layers) {
        if (engine::AudioSource* source = layer.Get()) source->pitch = pitch;
    }
}

void StopAll(std::span<const MusicLayer> layers) {
    for (const MusicLayer& layer : layers) {
        if (engine::AudioSource* source = layer.Get()) source->Stop();
    }
}

void Play(const MusicLayer& layer) {
    engine::AudioSource* source = layer.Get();
    if (source && source->IsActiveAndEnabled()) source->Play();
}

// Every layer of a song runs from the start of the round, silent and muffled, so all stay in step.
void StartSilent(std::span<const MusicLayer> layers) {
    for (const MusicLayer& layer : layers) {
        // Level and pitch are set before the source starts, so nothing is heard of it. The pitch
        // has to be restored because a stop leaves it at 0.
        SetLevel(layer, 0.0f, MusicManager::kClosedCutoff);
        if (engine::AudioSource* source = layer.Get()) source->pitch = 1.0f;
        Play(layer);
    }
}

// Judged by the name of the scene object, so renaming one changes which layers the swap fades out.
bool IsMajor(const MusicLayer& layer) {
    const engine::AudioSource* source = layer.Get();
    if (!source) return false;
    const std::string& name = source->gameObject().name;
    return name.find("major") != std::string::npos || name.find("Major") != std::string::npos;
}

// One frame of a glide of every pitch of `layers` by `step` towards `target`, judged on `reference`;
// true, with every pitch on the target, once the reference has reached it (at once without one).
bool GlidePitch(std::span<const MusicLayer> layers, const MusicLayer& reference, float step, float target) {
    const engine::AudioSource* judged = reference.Get();
    // The sign of the step tells the direction. The check comes before the step, so the pitch may
    // pass the target for one frame: 0.98 with a step of 0.05 becomes 1.03, and the next call puts
    // it on 1.
    const bool shortOfTarget = judged && (step < 0.0f ? judged->pitch > target : judged->pitch < target);
    if (!shortOfTarget) {
        SetPitch(layers, target);
        return true;
    }
    for (const MusicLayer& layer : layers) {
        if (engine::AudioSource* source = layer.Get()) source->pitch += step;
    }
    return false;
}

nlohmann::json DumpLayer(const MusicLayer& layer) {
    const engine::AudioSource* source = layer.Get();
    if (!source) return nullptr;
    return {{"name", source->gameObject().name},
            {"volume", source->volume},
            {"cutoff", CutoffOf(*source)},
            {"pitch", source->pitch}};
}

}  // namespace

void MusicManager::Awake() {
    game().musicManager = this;
    songRandom.Seed(engine().seed() ^ kSongStream);
}

void MusicManager::Start() {
    // Keeps the configured length, because the swap lengthens howManyTracksInASong and MusicReset
    // restores it from here.
    howManyTracksActual = howManyTracksInASong;
    all_tracks.clear();
    for (const MusicLayers* pool : {&starter, &bass, &addon_major, &extra, &addon_minor}) {
        all_tracks.insert(all_tracks.end(), pool->begin(), pool->end());
    }
    all_tracks.insert(all_tracks.end(), special.begin(), special.end());
}

void MusicManager::OnDestroy() {
    if (game().musicManager == this) game().musicManager = nullptr;
}

float MusicManager::Level() const { return game().MusicVolume(); }

void MusicManager::StartMusic() {
    MusicReset();
    // The first layer is opened at once, without a fade; RaiseLayer serves the positions from 1
    // on.
    if (currentLayer < static_cast<int>(currentTrack.size())) SetLevel(currentTrack[currentLayer], Level(), kOpenCutoff);
    // Set after MusicReset, which clears it.
    musicStarted = true;
}

void MusicManager::StopMusic() { MusicReset(); }

// Raises the level without starting the source: a survival song has had it running silently since
// the round began, so it comes in in step.
void MusicManager::StartBestScore() { SetLevel(special[0], Level(), kBestScoreCutoff); }

void MusicManager::SlowStopMusic() { musicFullStop = true; }

void MusicManager::FullStopMusic() { musicSlow = true; }

void MusicManager::PauseMusic() { musicPause = true; }

void MusicManager::UnPauseMusic() { musicUnPause = true; }

void MusicManager::StopMenuMusic() { menuMusicSlowDown = true; }

void MusicManager::StartMenuMusic() {
    // Each menu layer draws its clip from its own part of menu_Tracks.
    static constexpr std::array<std::pair<int, int>, 3> kClipRanges{{{0, 3}, {3, 6}, {6, 8}}};
    for (size_t i = 0; i < menuMusic.size(); ++i) {
        engine::AudioSource* source = menuMusic[i].Get();
        if (!source) continue;
        // The upper bound is exclusive: the third layer draws 6 or 7.
        randomizer = songRandom.Range(kClipRanges[i].first, kClipRanges[i].second);
        source->clip = menu_Tracks[static_cast<size_t>(randomizer)];
        source->volume = Level();
        Play(menuMusic[i]);
    }
    // The layers glide up from where they are: at once at launch, over a second after a round.
    menuMusicSpeedUp = true;
}

void MusicManager::MusicReset() {
    allowAdd = addNext = musicStarted = loweringMajors = minorsAdded = readyToSwap = false;
    game().music.allowAddSound = false;
    currentLayer = 0;
    raiseTimer = beatTimerSound = beatTimer = 0;
    // Survival fades use raiseTime unchanged, so a factor left by an earlier challenge must not
    // remain.
    raiseSpeedChallenge = 1;
    howManyTracksInASong = howManyTracksActual;
    for (MusicLayers* list : {&currentTrack, &starter_tracks, &bass_tracks, &addon_major_tracks, &extra_tracks,
                              &addon_minor_tracks, &minor_tracks, &major_tracks}) {
        list->clear();
    }
    for (const MusicLayer& layer : menuMusic) {
        if (engine::AudioSource* source = layer.Get()) source->volume = Level();
    }
    if (menu().playingSurvival) BuildSurvivalSong();
    if (menu().playingChallenge) BuildChallengeSong();
}

void MusicManager::BuildSurvivalSong() {
    // Works on copies, since picking a layer erases it from its list and the scene's pools must
    // stay whole for the next round. With 4 starters, 3 basses, 5 major add-ons and 6 extras, one
    // of each of the first three is taken, the extras grow to 6 + 3 + 2 + 4 = 15, and five of them
    // fill the song up to eight layers.
    starter_tracks = starter;
    bass_tracks = bass;
    extra_tracks = extra;
    addon_major_tracks = addon_major;
    PickOneAndSpareTheRest(starter_tracks);
    PickOneAndSpareTheRest(bass_tracks);
    if (save().currentPlayer == kCharacterWithSpecialPair) {
        // An even chance for either order of the pair. In this branch the major add-ons stay out
        // of the extras too, so none of them can join the song.
        const bool firstThenSecond = songRandom.Range(100) <= 49;
        currentTrack.push_back(special[firstThenSecond ? 1 : 2]);
        currentTrack.push_back(special[firstThenSecond ? 2 : 1]);
    } else {
        PickOneAndSpareTheRest(addon_major_tracks);
    }
    // Ends early when the extras run out, which leaves a shorter song.
    while (static_cast<int>(currentTrack.size()) < howManyTracksInASong && !extra_tracks.empty()) {
        MoveRandomLayer(extra_tracks, currentTrack);
    }
    minor_tracks = addon_minor;
    // Starts the layers that were not picked as well, so that the minors brought in by the swap
    // are already in step.
    StartSilent(all_tracks);
}

// One layer of the pool joins the song; the others become extras.
void MusicManager::PickOneAndSpareTheRest(MusicLayers& pool) {
    if (pool.empty()) return;
    MoveRandomLayer(pool, currentTrack);
    extra_tracks.insert(extra_tracks.end(), pool.begin(), pool.end());
    pool.clear();
}

void MusicManager::MoveRandomLayer(MusicLayers& from, MusicLayers& to) {
    // The list must not be empty; the callers check that first.
    randomizer = songRandom.Range(static_cast<int>(from.size()));
    to.push_back(from[static_cast<size_t>(randomizer)]);
    from.erase(from.begin() + randomizer);
}

void MusicManager::BuildChallengeSong() {
    const int challenge = save().currentChallenge;
    // A challenge number outside 1 to 12 gives an empty song.
    currentTrack = ChallengeList(challenge);
    if (challenge >= 1 && challenge <= static_cast<int>(kChallengeSchedules.size())) {
        const ChallengeSchedule& schedule = kChallengeSchedules[static_cast<size_t>(challenge - 1)];
        raiseSpeedChallenge = schedule.raiseSpeed;
        // Turns beats into seconds of round time: challenge 6 has 1.5 beats, so a layer is due
        // every 1.5 * 0.51725 = 0.776 seconds.
        raiseTimeChallenge = schedule.beatsPerLayer * beatTiming;
    }
    StartSilent(currentTrack);
}

const MusicLayers& MusicManager::ChallengeList(int challenge) const {
    // Static, so that the reference returned for an unknown challenge stays valid after the call.
    static const MusicLayers none;
    const bool known = challenge >= 1 && challenge <= static_cast<int>(kChallengeMusic.size());
    return known ? this->*kChallengeMusic[static_cast<size_t>(challenge - 1)] : none;
}

// The majors are faded but stay in currentTrack, so the positions of the raised layers do not
// shift; the minors are appended behind them and raised one by one later. Eight layers with two
// majors give max(8 + 2, 8 + 3) = 11, so up to three minors join; with five majors the length is
// 13.
void MusicManager::SwapMajorForMinor() {
    std::copy_if(currentTrack.begin(), currentTrack.end(), std::back_inserter(major_tracks), IsMajor);
    loweringMajors = true;
    howManyTracksInASong += static_cast<int>(major_tracks.size());
    howManyTracksInASong = std::max(howManyTracksInASong, howManyTracksActual + kMinorLayersAtSwap);
    while (static_cast<int>(currentTrack.size()) < howManyTracksInASong && !minor_tracks.empty()) {
        MoveRandomLayer(minor_tracks, currentTrack);
    }
}

void MusicManager::Update() {
    // Comes before the beat is followed, so that a layer earned in this frame can be raised in it.
    EarnLayers();
    if (musicStarted) FollowTheBeat();
    // Nothing starts on a beat while no round music runs.
    if (!musicStarted) game().music.allowAddSound = false;
    ServeStops();
    ServePause();
    ServeMenuGlides();
}

// Survival earns a layer by score, a challenge by its schedule of round time.
void MusicManager::EarnLayers() {
    if (!round().gameOn) return;
    const float layer = static_cast<float>(currentLayer);
    // The thresholds for the next layer are 0, 1.25, 5, 11.25 and so on. Only addNext is set, so
    // the layer waits for the next beat.
    if (menu().playingSurvival && round().currentRoundScore > kScorePerLayerSquared * layer * layer) addNext = true;
    // Sets both flags, so a challenge layer does not wait for a beat. At 0.776 seconds a layer,
    // the second is due after 1.55.
    if (menu().playingChallenge && round().currentRoundTime > raiseTimeChallenge * (layer + 1.0f)) {
        allowAdd = true;
        addNext = true;
    }
}

// The order matters: the beat has to set allowAdd before RaiseEarnedLayer reads it, and ArmSwap
// comes last, so a swap armed now is carried out in a later frame.
void MusicManager::FollowTheBeat() {
    CountSoundBeat();
    CountMusicBeat();
    BendPitch();
    RaiseEarnedLayer();
    FadeMajorsOut();
    ArmSwap();
}

void MusicManager::CountSoundBeat() {
    beatTimerSound += time().deltaTime;
    const bool beat = beatTimerSound >= beatTimingSound;
    // The excess over the interval is dropped, so the next beat is counted from this frame.
    if (beat) beatTimerSound = 0;
    game().music.allowAddSound = beat;
}

// Under the time power-up the music's beats come as much later as the music is slowed.
void MusicManager::CountMusicBeat() {
    // At 0.75 a beat takes 0.51725 / 0.75 = 0.69 seconds.
    beatTimer += time().deltaTime * (round().powerUp_Time_active ? powerupSlowDown : 1.0f);
    // In a challenge EarnLayers sets allowAdd; writing it below would cancel the layer earned in
    // this frame.
    if (!menu().playingSurvival) return;
    const bool beat = beatTimer >= beatTiming;
    if (beat) beatTimer = 0;
    // Rewritten every frame, so the permission lasts for the frame of the beat, while addNext
    // waits until it is used.
    allowAdd = beat && !loweringMajors;
}

// With both power-ups the time power-up's pitch wins.
void MusicManager::BendPitch() {
    if (currentTrack.empty()) return;
    // The first layer stands for the whole stack, which saves setting every pitch when it already
    // fits.
    const auto heard = [this] {
        const engine::AudioSource* first = currentTrack[0].Get();
        return first ? first->pitch : 1.0f;
    };
    const bool time = round().powerUp_Time_active;
    const bool power = round().powerUp_Power_active;
    if (!time && !power) {
        if (heard() != 1.0f) SetPitch(all_tracks, 1.0f);
        return;
    }
    // The order decides which power-up wins: with both active this line sets 1.1 and the next one
    // brings it down to 0.75.
    if (power && heard() < powerupSpeedUp) SetPitch(all_tracks, powerupSpeedUp);
    if (time && heard() > powerupSlowDown) SetPitch(all_tracks, powerupSlowDown);
}

void MusicManager::RaiseEarnedLayer() {
    if (loweringMajors || !addNext || !allowAdd) return;
    // The cast to int makes an empty song give -1 here, where the unsigned size would wrap around.
    if (currentLayer < static_cast<int>(currentTrack.size()) - 1) {
        currentLayer += 1;
        // The scene sizes the timers for its longest song; a longer one still gets its own.
        if (timers.size() <= static_cast<size_t>(currentLayer)) timers.resize(static_cast<size_t>(currentLayer) + 1, 0.0f);
        // Each fade runs by itself with its own timer, so a new layer can start to rise while the
        // one before is still fading in.
        StartRoutine(RaiseLayer(currentLayer));
    } else if (howManyTracksInASong == currentLayer + 1 && readyToSwap) {
        SwapMajorForMinor();
        readyToSwap = false;
    }
    allowAdd = false;
    addNext = false;
}

// No layer is raised while the majors fade out.
void MusicManager::FadeMajorsOut() {
    if (!loweringMajors) return;
    const engine::AudioSource* first = major_tracks.empty() ? nullptr : major_tracks[0].Get();
    // The volume reaches 0 after raiseTime, which ends the fade; twice that time is the upper
    // limit. With the music muted the first volume is 0 already and the fade ends at once.
    if (first && raiseTimer < 2.0f * raiseTime && first->volume > 0.0f) {
        raiseTimer += time().deltaTime;
        const float fraction = raiseTimer / raiseTime;
        for (const MusicLayer& layer : major_tracks) {
            SetLevel(layer, Lerp(Level(), 0.0f, fraction), Lerp(kFadeTopCutoff, kClosedCutoff, fraction));
        }
        return;
    }
    // The majors go on playing silently.
    for (const MusicLayer& layer : major_tracks) SetLevel(layer, 0.0f, kClosedCutoff);
    raiseTimer = 0;
    loweringMajors = false;
}

void MusicManager::ArmSwap() {
    // minorsAdded lets this happen once per song, until MusicReset clears it.
    if (currentLayer != howManyTracksInASong - 1 || minorsAdded || round().currentRoundScore <= kSwapScore) return;
    minorsAdded = true;
    readyToSwap = true;
}

// Runs a frame step at a time beside the update; a round that ends mid-fade jumps the layer to full.
engine::Routine MusicManager::RaiseLayer(int position) {
    const size_t at = static_cast<size_t>(position);
    // Looks the layer up again after every wait, because currentTrack can be rebuilt or grow in
    // between and a kept reference would dangle.
    const auto layer = [this, at]() -> engine::AudioSource* {
        return at < currentTrack.size() ? currentTrack[at].Get() : nullptr;
    };
    // The cutoff climbs from 10 to 10010, so it passes 10000 at 99.9 percent of the fade; the line
    // after the loop then opens the filter fully.
    while (layer() && CutoffOf(*layer()) < kRaisedCutoff && round().gameOn) {
        timers[at] += time().deltaTime;
        const float fadeTime = raiseTime * raiseSpeedChallenge;
        // A fade time of zero counts as finished and avoids the division.
        const float fraction = fadeTime > 0.0f ? timers[at] / fadeTime : 1.0f;
        SetLevel(currentTrack[at], Lerp(0.0f, Level(), fraction), Lerp(kClosedCutoff, kFadeTopCutoff, fraction));
        co_await engine::NextFrame();
    }
    if (layer()) SetLevel(currentTrack[at], Level(), kOpenCutoff);
    timers[at] = 0;
}

void MusicManager::ServeStops() {
    if (musicSlow) {
        musicStarted = false;
        // Falls by 1 per second, so a song at normal pitch takes one second to stop.
        if (!currentTrack.empty() && GlidePitch(all_tracks, currentTrack[0], -time().deltaTime, 0.0f)) {
            StopAll(all_tracks);
            musicSlow = false;
        }
    }
    if (musicFullStop) {
        musicStarted = false;
        SetPitch(all_tracks, 0.0f);
        StopAll(all_tracks);
        musicFullStop = false;
    }
}

// Paused, the layers keep playing at pitch 0, so that they resume in step.
void MusicManager::ServePause() {
    if (musicPause) {
        // With musicStarted off, BendPitch does not run and cannot set the pitch back to 1 during
        // the glide.
        musicStarted = false;
        if (!currentTrack.empty() &&
            GlidePitch(all_tracks, currentTrack[0], -kPauseGlideRate * time().unscaledDeltaTime, 0.0f)) {
            musicPause = false;
        }
    }
    if (musicUnPause) {
        // A resume cancels a pause that is still gliding down.
        musicPause = false;
        if (!currentTrack.empty() &&
            GlidePitch(all_tracks, currentTrack[0], kResumeGlideRate * time().deltaTime, 1.0f)) {
            // Set once the pitch is back at 1, since BendPitch would otherwise jump there and cut
            // the glide short.
            musicStarted = true;
            musicUnPause = false;
        }
    }
}

void MusicManager::ServeMenuGlides() {
    if (menuMusicSlowDown && GlidePitch(menuMusic, menuMusic[0], -time().deltaTime, 0.0f)) {
        StopAll(menuMusic);
        menuMusicSlowDown = false;
    }
    if (menuMusicSpeedUp && GlidePitch(menuMusic, menuMusic[0], time().deltaTime, 1.0f)) menuMusicSpeedUp = false;
}

nlohmann::json MusicManager::DumpState() const {
    nlohmann::json track = nlohmann::json::array();
    // A layer without a source is kept as null, so the entries match the song positions; the menu
    // list below leaves such layers out.
    for (const MusicLayer& layer : currentTrack) track.push_back(DumpLayer(layer));
    nlohmann::json menuLayers = nlohmann::json::array();
    for (const MusicLayer& layer : menuMusic) {
        const engine::AudioSource* source = layer.Get();
        if (!source) continue;
        menuLayers.push_back({{"clip", source->clip ? source->clip->Name() : ""},
                              {"volume", source->volume},
                              {"pitch", source->pitch}});
    }
    return {{"currentTrack", track},         {"currentLayer", currentLayer},
            {"musicStarted", musicStarted},  {"loweringMajors", loweringMajors},
            {"howManyTracksInASong", howManyTracksInASong},
            {"bestScoreLayer", DumpLayer(special[0])},
            {"menuMusic", menuLayers}};
}
