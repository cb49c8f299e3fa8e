#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_format.h"

namespace engine {

// The SDL output at 48 kHz float stereo; SDL's audio thread pulls the mix.
class SdlAudioDevice : public AudioDevice {
public:
    // 512 frames is 10.7 ms at 48 kHz: short enough that a sound follows its event
    // within a frame, long enough for the callback to never miss.
    static constexpr int kPreferredFramesPerBuffer = 512;
    static constexpr int kMaximumFramesPerBuffer = 1024;

    // Buffers longer than 1024 frames are cut to 1024: they would delay every sound.
    explicit SdlAudioDevice(int requestedFramesPerBuffer = kPreferredFramesPerBuffer);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    // Initializes SDL's audio subsystem itself; keeps SDL's reason on failure.
    bool Start(Mixer& mixer) override;
    std::string FailureReason() const override { return failureReason; }
    void Stop() override;
    int SampleRate() const override { return kAudioSampleRate; }
    int FramesPerBuffer() const override { return framesPerBuffer; }
    bool PullsMix() const override { return true; }

private:
    uint32_t deviceId = 0;
    int framesPerBuffer;
    bool subsystemStarted = false;
    std::string failureReason;
};

}  // namespace engine
