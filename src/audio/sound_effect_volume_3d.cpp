#include "audio/sound_effect_volume_3d.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

void SoundEffectVolume3d::Start() {
    player = gameObject().GetComponent<engine::AudioSource>();
    if (const engine::AudioSource* own = player.Get()) thisSoundVolume = own->volume;
}

void SoundEffectVolume3d::Update() {
    engine::AudioSource* own = player.Get();
    if (!own) return;
    const float volume = thisSoundVolume * game().SoundVolume();
    if (!isNotTiedToMusic && !own->IsPlaying()) {
        // Started at the setting's volume, so that a muted sound never sounds for a frame. A sound
        // switched off with its effect waits until it is switched on again.
        if (game().music.allowAddSound && own->IsActiveAndEnabled()) {
            own->volume = volume;
            own->Play();
        }
        return;
    }
    if (own->volume != volume) own->volume = volume;
}
