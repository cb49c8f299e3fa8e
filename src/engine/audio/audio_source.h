#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_control.h"
#include "engine/core/component.h"

namespace engine {

class AudioLowPassFilter;
class AudioSystem;

// Plays a clip through the mixer. Settings and requests reach the mixer at the end of
// the frame; the state read here reflects the requests at once and the mixer's
// progress (position, a clip that ended) from the end of the last frame.
//
// Disabling the source (or its object) stops it. Play on a source that is not live
// is ignored with a warning.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1, clamped by the mixer
    float pitch = 1.0f;   // playback speed; 0 holds the position and silences the source
    bool loop = false;
    bool mute = false;    // keeps playing, unheard
    bool playOnAwake = false;  // starts playing each time the source becomes live
    // A sound placed in the scene: heard in full within `fullDistance` of the listener (the main
    // camera, measured in the plane), fading to silence at `silentDistance`.
    bool spatial = false;
    float fullDistance = 10.0f;
    float silentDistance = 20.0f;

    // Starts the clip from the beginning, cutting off what was playing.
    void Play();
    // Stops and rewinds.
    void Stop();
    void Pause();
    void UnPause();

    bool IsPlaying() const { return state == PlayState::Playing; }
    bool IsPaused() const { return state == PlayState::Paused; }

    double PositionSeconds() const { return positionSeconds; }
    // Clamped to the clip; the end of the clip counts as its start.
    void SetPositionSeconds(double seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    VoiceControl TakeControl(const std::optional<glm::vec2>& listener);
    float Audibility(const std::optional<glm::vec2>& listener) const;
    const AudioLowPassFilter* Filter();
    void ReceiveStatus(const VoiceStatus& status);
    void Request(PlayState next);

    VoiceId voiceId = 0;
    PlayState state = PlayState::Stopped;
    double positionSeconds = 0.0;
    std::optional<PlayState> requestedState;
    std::optional<double> seekSeconds;
    // The object's filter, looked up again only when the object has gained components: they
    // leave only with the object.
    const AudioLowPassFilter* filter = nullptr;
    size_t filterLookedUpAmong = 0;
};

}  // namespace engine
