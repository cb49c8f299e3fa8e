#include "engine/audio/audio_system.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine(engine) {}
AudioSystem::~AudioSystem() = default;
void AudioSystem::EndFrame(float) {}

}  // namespace engine
