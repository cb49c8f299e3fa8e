#pragma once

#include "engine/core/object_handle.h"
#include "game/game_component.h"

namespace engine {
class AudioSource;
}

// Sits on a scene object that carries its own looping sound (a hazard's hum, an effect's loop):
// keeps that sound's volume on the sound-effect setting and, unless told otherwise, starts it only
// on the music's sound-effect beat, so that the loops play in time with the song.
class SoundEffectVolume3d : public GameComponent {
public:
    // The volume the scene gave the sound, taken before the first frame.
    float thisSoundVolume = 1;
    bool isNotTiedToMusic = false;

    void Start() override;
    void Update() override;

private:
    engine::ComponentRef<engine::AudioSource> player;
};
