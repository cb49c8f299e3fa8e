/*
 * Turns calls on a source into requests that AudioSystem collects once a frame. Play, Stop and
 * seeking change the local state at once and leave a pending request; TakeControl hands the
 * requests over and clears them, and ReceiveStatus then overwrites the local state with the
 * mixer's. A request slot holds one value, so of several calls in a frame the last one wins.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/audio/audio_low_pass_filter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("audio: '" + gameObject().name + "' cannot play while its source is disabled or inactive");
        return;
    }
    // A position set earlier in the frame is lost here, so SetPositionSeconds has to follow Play
    // to start partway.
    seekSeconds = 0.0;
    positionSeconds = 0.0;
    Request(PlayState::Playing);
}

void AudioSource::Stop() {
    seekSeconds = 0.0;
    positionSeconds = 0.0;
    Request(PlayState::Stopped);
}

void AudioSource::Pause() {
    if (state == PlayState::Playing) Request(PlayState::Paused);
}

void AudioSource::UnPause() {
    if (state == PlayState::Paused) Request(PlayState::Playing);
}

void AudioSource::Request(PlayState next) {
    state = next;
    requestedState = next;
}

void AudioSource::SetPositionSeconds(double seconds) {
    const double length = clip ? clip->LengthSeconds() : 0.0;
    positionSeconds = std::clamp(seconds, 0.0, length);
    // In a 2 s clip, 5 is clamped to 2 and then becomes 0. Without a clip the length is 0, so the
    // position is 0 too.
    if (positionSeconds >= length) positionSeconds = 0.0;
    seekSeconds = positionSeconds;
}

void AudioSource::OnEnable() {
    engine().audio().Register(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    engine().audio().Unregister(*this);
    state = PlayState::Stopped;
    positionSeconds = 0.0;
    // An unregistered source sends no controls, so a request left here would reach the mixer only
    // after the next enable.
    requestedState.reset();
    seekSeconds.reset();
}

VoiceControl AudioSource::TakeControl(const std::optional<glm::vec2>& listener) {
    VoiceControl control{voiceId, {clip, volume * Audibility(listener), pitch, loop, mute}, requestedState, seekSeconds};
    if (const AudioLowPassFilter* found = Filter()) {
        control.settings.filtered = found->IsActiveAndEnabled();
        control.settings.cutoffHz = found->CutoffFrequency();
    }
    requestedState.reset();
    seekSeconds.reset();
    return control;
}

const AudioLowPassFilter* AudioSource::Filter() {
    const size_t components = gameObject().Components().size();
    // A missing filter is remembered as well: null stays the answer until the count changes.
    if (components != filterLookedUpAmong) {
        filter = gameObject().GetComponent<AudioLowPassFilter>();
        filterLookedUpAmong = components;
    }
    return filter;
}

// A linear fade between the two distances; without a listener a placed sound plays as it is.
float AudioSource::Audibility(const std::optional<glm::vec2>& listener) const {
    if (!spatial || !listener) return 1.0f;
    const float distance = glm::distance(glm::vec2(transform().Position()), *listener);
    if (distance <= fullDistance) return 1.0f;
    if (distance >= silentDistance) return 0.0f;
    // With distances 10 and 20, a listener 18 away hears 0.2 of the volume. Equal distances never
    // get here, so the divisor is not zero.
    return (silentDistance - distance) / (silentDistance - fullDistance);
}

void AudioSource::ReceiveStatus(const VoiceStatus& status) {
    state = status.state;
    positionSeconds = status.positionSeconds;
}

}  // namespace engine
