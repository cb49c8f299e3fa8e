#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/mixer.h"
#include "engine/audio/voice_control.h"

namespace engine {

class AudioDevice;
class AudioSource;
class Engine;

// Carries the audio sources' parameters to the mixer once per frame and their
// progress back. Without a device, or with one that does not pull the mix (the
// null device), playing voices move on by the frame's game time times their pitch.
class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // The last step of the frame: this frame's source parameters go to the mixer
    // (and, with the null device, positions advance by the frame's time).
    void EndFrame(float deltaSeconds);

    // Starts `device` and sends the mix to it. A device that fails to start is
    // dropped with a log line and the game runs on silently; returns false then.
    bool SetDevice(std::unique_ptr<AudioDevice> device);
    bool DevicePullsMix() const;

    void SetMasterVolume(float volume) { voiceMixer.SetMasterVolume(volume); }
    float MasterVolume() const { return voiceMixer.MasterVolume(); }

    // The next `frames` of the mix, rendered on the calling thread: for tests and
    // tools while no device pulls the mix. Moves the voices on by those frames.
    std::vector<float> RenderOffline(int frames);

    const std::vector<AudioSource*>& Sources() const { return sources; }
    const Mixer& mixer() const { return voiceMixer; }

    // Called by AudioSource as it becomes live and stops being live.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

private:
    void StopDevice();
    // Where placed sounds are heard from: the main camera, if there is one.
    std::optional<glm::vec2> ListenerPosition() const;

    Engine& owner;
    Mixer voiceMixer;
    std::unique_ptr<AudioDevice> device;  // after the mixer: stopped and gone before it
    std::vector<AudioSource*> sources;
    std::vector<VoiceControl> controls;
    std::vector<VoiceStatus> statuses;
    VoiceId nextVoiceId = 1;
};

}  // namespace engine
