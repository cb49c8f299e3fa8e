/*
 * Builds the music director and the sound-effect player with their audio sources, then fills them
 * with clips from the soundtrack. Survival layers are created once each and shared by name among
 * the director's lists. Scene sounds go into the game context, where AttachSceneSound later finds
 * them, so BuildAudioScene has to run before objects ask for their sounds. A clip that fails to
 * decode is replaced by an empty one, which leaves the rest of the setup unchanged.
 */
#include "content/audio/audio_scene.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "audio/sound_effect_volume_3d.h"
#include "content/audio/soundtrack_clips.h"
#include "engine/audio/audio_low_pass_filter.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Scene;
using Clip = std::shared_ptr<const engine::AudioClip>;

// Effects overlapping before the oldest is cut off.
constexpr int kSoundPlayers = 8;
// A looping sound on the track is heard in full while it is in view (the view reaches 8 units
// above and below the camera) and is gone a further half view away, so that the hazards built
// far ahead and left far behind do not hum along.
constexpr float kHeardInFull = 9.0f;
// Leaves 4 units, from 9 to 13, for a sound to go from full to silent.
constexpr float kHeardUntil = 13.0f;

// Pairs a sound's name in the manifest with the AudioManager member that receives its clip.
// GiveEffects looks the names up with at(), so one that is missing from the manifest throws.
constexpr std::pair<const char*, Clip AudioManager::*> kEffectClips[] = {
    {"menuSelect", &AudioManager::menuSelect},
    {"negativeSound", &AudioManager::negativeSound},
    {"buzz", &AudioManager::buzz},
    {"pop", &AudioManager::pop},
    {"playerFail", &AudioManager::playerFail},
    {"playerBoost", &AudioManager::playerBoost},
    {"enemy01_bump", &AudioManager::enemy01_bump},
    {"best_HighScore", &AudioManager::best_HighScore},
    {"best_LastRound", &AudioManager::best_LastRound},
    {"powerUp_Explode", &AudioManager::powerUp_Explode},
    {"powerUp_Bomb_Explode", &AudioManager::powerUp_Bomb_Explode},
};
// This compares counts only: adding a field on one side breaks the build, but a misspelt name does
// not.
static_assert(std::size(kEffectClips) == kSoundClipFields.size(), "every single-clip effect of the manifest");
constexpr std::pair<const char*, std::vector<Clip> AudioManager::*> kEffectLists[] = {
    {"menuMove", &AudioManager::menuMove},
    {"enemySmash", &AudioManager::enemySmash},
};
static_assert(std::size(kEffectLists) == kSoundListFields.size(), "every effect list of the manifest");

// The clip of that name; silence, with a line naming the file, when it cannot be decoded.
Clip ClipOrSilence(SoundtrackClips& soundtrack, const std::string& name) {
    // Only SoundtrackError is turned into silence; any other exception passes through to the
    // caller.
    try {
        return soundtrack.Clip(name);
    } catch (const SoundtrackError& error) {
        engine::Log::Warning(std::string(error.what()) + "; it plays silent");
        // An empty clip instead of a null pointer means callers can assign the result without
        // testing it.
        return std::make_shared<const engine::AudioClip>(name, std::vector<int16_t>{});
    }
}

// A clip that fails still takes its place, so the list keeps the length and order of the names.
std::vector<Clip> ClipsOrSilence(SoundtrackClips& soundtrack, const std::vector<std::string>& names) {
    std::vector<Clip> clips;
    for (const std::string& name : names) clips.push_back(ClipOrSilence(soundtrack, name));
    return clips;
}

// The source lives on a new child object of the parent. The managers keep only its address, so the
// object has to stay as long as they use it.
AudioSource& AddSource(Scene& scene, const std::string& name, GameObject& parent) {
    return scene.CreateObject(name, &parent).AddComponent<AudioSource>();
}

void BuildPlayers(Scene& scene, GameObject& root, AudioManager& effects) {
    // Players are appended, so running this twice on one manager would give it 16 instead of 8.
    // They get no clip here.
    for (int i = 0; i < kSoundPlayers; ++i) effects.soundPlayers.emplace_back(&AddSource(scene, "SoundPlayer", root));
    effects.buzzPopPlayer = &AddSource(scene, "BuzzPopPlayer", root);
}

void BuildMenuLayers(Scene& scene, GameObject& root, MusicManager& music) {
    // Iterating by reference matters: the assignment at the end of the loop fills the manager's
    // own slot.
    for (MusicLayer& layer : music.menuMusic) {
        AudioSource& source = AddSource(scene, "MenuLayer", root);
        source.loop = true;
        layer = &source;
    }
}

// Every survival layer, waiting silent and muffled under the director, by its clip's name.
std::map<std::string, MusicLayer> BuildSurvivalLayers(Scene& scene, GameObject& root, SoundtrackClips& soundtrack) {
    std::map<std::string, MusicLayer> layers;
    for (const std::string& name : soundtrack.Manifest().SurvivalLayers()) {
        AudioSource& source = AddSource(scene, name, root);
        source.clip = ClipOrSilence(soundtrack, name);
        source.loop = true;
        // Volume zero and the closed filter cutoff are the starting state of every layer, so none
        // is heard until something raises it.
        source.volume = 0.0f;
        source.gameObject().AddComponent<engine::AudioLowPassFilter>().SetCutoffFrequency(MusicManager::kClosedCutoff);
        // Keyed by clip name so that several lists can pick the same source instead of each
        // building its own.
        layers.emplace(name, &source);
    }
    return layers;
}

MusicLayers LayersNamed(const std::map<std::string, MusicLayer>& layers, const std::vector<std::string>& names) {
    MusicLayers picked;
    // The order follows the names, and a name used in two lists yields the same source in both. A
    // name that was never built makes at() throw.
    for (const std::string& name : names) picked.push_back(layers.at(name));
    return picked;
}

void GiveMusic(MusicManager& music, const std::map<std::string, MusicLayer>& layers, SoundtrackClips& soundtrack) {
    const SoundtrackManifest& manifest = soundtrack.Manifest();
    music.starter = LayersNamed(layers, manifest.starter);
    music.bass = LayersNamed(layers, manifest.bass);
    music.addon_major = LayersNamed(layers, manifest.addon_major);
    music.extra = LayersNamed(layers, manifest.extra);
    music.addon_minor = LayersNamed(layers, manifest.addon_minor);
    // The loop runs over the manager's slots, so the manifest must supply at least as many names
    // as there are slots.
    for (size_t i = 0; i < music.special.size(); ++i) music.special[i] = layers.at(manifest.special[i]);
    for (size_t i = 0; i < music.menu_Tracks.size(); ++i) {
        music.menu_Tracks[i] = ClipOrSilence(soundtrack, manifest.menu_Tracks[i]);
    }
    for (size_t i = 0; i < kChallengeMusic.size(); ++i) {
        // Each entry of kChallengeMusic is a pointer to a member of MusicManager. The index binds
        // before the member access, so list i of the manifest lands in the member that entry i
        // points to.
        music.*kChallengeMusic[i] = LayersNamed(layers, manifest.challengeMusic[i]);
    }
    // No song is longer than every survival layer together.
    music.timers.assign(layers.size(), 0.0f);
}

void GiveEffects(AudioManager& effects, SoundtrackClips& soundtrack) {
    const auto& sounds = soundtrack.Manifest().sounds;
    // The manifest keeps a list for every effect; a single-clip effect takes the first entry, so
    // its list must not be empty.
    for (const auto& [field, clip] : kEffectClips) effects.*clip = ClipOrSilence(soundtrack, sounds.at(field).front());
    for (const auto& [field, list] : kEffectLists) effects.*list = ClipsOrSilence(soundtrack, sounds.at(field));
}

}  // namespace

void BuildAudioScene(Scene& scene, SoundtrackClips* soundtrack) {
    GameObject& musicRoot = scene.CreateObject("MusicManager");
    auto& music = musicRoot.AddComponent<MusicManager>();
    BuildMenuLayers(scene, musicRoot, music);
    GameObject& effectsRoot = scene.CreateObject("AudioManager");
    auto& effects = effectsRoot.AddComponent<AudioManager>();
    BuildPlayers(scene, effectsRoot, effects);
    // Without a soundtrack the managers and their players exist but have no clips, and no survival
    // layers or scene sounds are added.
    if (!soundtrack) return;
    // The map of layers is only a temporary index. The sources belong to the scene and remain
    // after it is gone.
    GiveMusic(music, BuildSurvivalLayers(scene, musicRoot, *soundtrack), *soundtrack);
    GiveEffects(effects, *soundtrack);
    GameContext& game = Game(scene.engine());
    for (const auto& [object, clip] : soundtrack->Manifest().sceneSounds) {
        // Filed under the scene-sound name, the same key AttachSceneSound searches by.
        game.sceneSounds[object] = ClipOrSilence(*soundtrack, clip);
    }
}

AudioSource* AttachSceneSound(GameObject& object, const std::string& soundName, float volume, SceneSoundStart start) {
    const auto& sounds = Game(object.scene().engine()).sceneSounds;
    const auto found = sounds.find(soundName);
    // Returns before any component is added, so the object is left as it was and callers must
    // accept null.
    if (found == sounds.end()) return nullptr;
    auto& source = object.AddComponent<AudioSource>();
    source.clip = found->second;
    source.volume = volume;
    // The start mode decides both this and the next setting: OnTheBeat loops and is spatial,
    // AtOnce plays through one time and is not.
    source.loop = start == SceneSoundStart::OnTheBeat;
    source.spatial = start == SceneSoundStart::OnTheBeat;
    source.fullDistance = kHeardInFull;
    source.silentDistance = kHeardUntil;
    auto& level = object.AddComponent<SoundEffectVolume3d>();
    level.isNotTiedToMusic = start == SceneSoundStart::AtOnce;
    // An OnTheBeat source is returned without being started here.
    if (start == SceneSoundStart::AtOnce) {
        source.playOnAwake = true;
        // Woken already, it starts as it would have on waking.
        if (source.IsActiveAndEnabled()) source.Play();
    }
    return &source;
}
