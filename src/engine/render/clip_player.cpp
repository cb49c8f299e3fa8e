/*
 * Runs a clock through four states and lets drawFrame paint the picture for its time. Update moves
 * the clock only while playing, but Draw skips only Stopped, so paused and ended clips keep their
 * picture.
 */
#include "engine/render/clip_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {

void ClipPlayer::Play() {
    // Only a pause keeps the time; Play during playback or after the end starts over.
    if (state != State::Paused) currentTime = 0.0f;
    state = State::Playing;
}

void ClipPlayer::Stop() {
    state = State::Stopped;
    currentTime = 0.0f;
}

void ClipPlayer::Pause() {
    if (state == State::Playing) state = State::Paused;
}

void ClipPlayer::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) Play();
}

void ClipPlayer::Update() {
    if (state != State::Playing) return;
    currentTime += useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime;
    if (currentTime < length) return;
    if (looping && length > 0.0f) {
        // The overshoot carries into the next round: with length 2, a time of 2.5 goes on at 0.5.
        currentTime = std::fmod(currentTime, length);
    } else {
        currentTime = std::max(length, 0.0f);
        state = State::Ended;
    }
}

void ClipPlayer::Draw(DrawList& list, const CameraView& view) {
    if (!drawFrame || state == State::Stopped) return;
    ClipCanvas canvas(list, Key(), LocalToWorld(view), size, TextId());
    drawFrame(canvas, currentTime);
}

}  // namespace engine
