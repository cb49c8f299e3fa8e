#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/render/clip_canvas.h"
#include "engine/render/renderer.h"

namespace engine {

// A procedural animation standing in for a video: `drawFrame` paints the picture at a time
// into the player's rectangle. Without looping it plays once and then holds its last frame.
class ClipPlayer : public Renderer {
public:
    using DrawFrame = std::function<void(ClipCanvas& canvas, float seconds)>;

    float length = 1.0f;
    bool looping = false;
    bool playOnAwake = false;
    // Videos run on the wall clock, through pauses of the game.
    bool useUnscaledTime = true;
    // The picture's rectangle in local units, centred on the object.
    glm::vec2 size{16.0f, 9.0f};
    DrawFrame drawFrame;

    // Starts from the beginning, or resumes after Pause.
    void Play();
    // Rewinds; a stopped clip shows nothing.
    void Stop();
    void Pause();
    // True from Play until the end (never ends while looping), false while paused or stopped.
    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    float CurrentTime() const { return currentTime; }

    void OnEnable() override;
    void Update() override;
    void Draw(DrawList& list, const CameraView& view) override;

private:
    enum class State { Stopped, Playing, Paused, Ended };

    State state = State::Stopped;
    float currentTime = 0.0f;
};

}  // namespace engine
