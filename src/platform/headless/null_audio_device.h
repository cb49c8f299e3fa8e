#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_format.h"

namespace engine {

// No output: the audio system moves voices on by game time instead.
class NullAudioDevice : public AudioDevice {
public:
    static constexpr int kFramesPerBuffer = 1024;

    bool Start(Mixer& mixer) override;
    void Stop() override {}
    int SampleRate() const override { return kAudioSampleRate; }
    int FramesPerBuffer() const override { return kFramesPerBuffer; }
    bool PullsMix() const override { return false; }
};

}  // namespace engine
