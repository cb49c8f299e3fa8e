#pragma once

#include <string>

class SoundtrackClips;

namespace engine {
class AudioSource;
class GameObject;
class Scene;
}  // namespace engine

// The music director with every layer of the soundtrack and the sound-effect player with its
// players and clips, as `soundtrack` names them, and the sounds the templates put on what they
// build. Without a soundtrack both are there with nothing to play. A clip that cannot be decoded
// plays silent, with one log line naming its file.
void BuildAudioScene(engine::Scene& scene, SoundtrackClips* soundtrack);

// How a scene sound starts: on the music's beat, looping (hazards' hums, the effects' loops), or
// at once, one time (the logo's sound).
enum class SceneSoundStart { OnTheBeat, AtOnce };

// Gives `object` the scene sound of `soundName` (a scene-sound name of the soundtrack) at `volume`,
// kept on the sound-effect setting. Null, adding nothing, when the scene has no such sound.
engine::AudioSource* AttachSceneSound(engine::GameObject& object, const std::string& soundName, float volume,
                                      SceneSoundStart start);
