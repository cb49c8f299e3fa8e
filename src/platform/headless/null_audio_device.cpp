/*
 * Start reports success with any mixer and never uses it.
 */
#include "platform/headless/null_audio_device.h"

namespace engine {

bool NullAudioDevice::Start(Mixer&) { return true; }

}  // namespace engine
