#pragma once

namespace engine {

class Engine;

// Carries the audio sources' parameters to the mixer once per frame.
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();

    // The last step of the frame: this frame's source parameters go to the mixer
    // (and, with the null device, positions advance by the frame's time).
    void EndFrame(float deltaSeconds);

private:
    Engine& engine;
};

}  // namespace engine
