#pragma once

#include <string>

namespace engine {

class Mixer;

// Where the mix goes. A real device pulls the mix from its own thread; the null
// device pulls nothing and lets the audio system move voices on by game time.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // False when the output could not be opened (FailureReason says why); the caller
    // then runs without it.
    virtual bool Start(Mixer& mixer) = 0;
    virtual std::string FailureReason() const { return {}; }
    // Returns once the device no longer calls into the mixer.
    virtual void Stop() = 0;

    virtual int SampleRate() const = 0;
    virtual int FramesPerBuffer() const = 0;
    virtual bool PullsMix() const = 0;
};

}  // namespace engine
