/*
 * Runs the frame's exchange between live sources and the mixer, and owns the output device.
 * Sources register when enabled and unregister when disabled. EndFrame sends one control per
 * source and hands the statuses back by the same index, so the list must not change between those
 * two loops.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : owner(engine) {}

AudioSystem::~AudioSystem() { StopDevice(); }

void AudioSystem::EndFrame(float deltaSeconds) {
    controls.clear();
    const std::optional<glm::vec2> listener = ListenerPosition();
    for (AudioSource* source : sources) controls.push_back(source->TakeControl(listener));
    voiceMixer.Apply(controls);
    if (!DevicePullsMix()) voiceMixer.Advance(deltaSeconds);
    voiceMixer.ReadStatuses(statuses);
    for (size_t i = 0; i < sources.size(); ++i) sources[i]->ReceiveStatus(statuses[i]);
}

bool AudioSystem::SetDevice(std::unique_ptr<AudioDevice> next) {
    // The old device stops before the next one starts, so two never pull the mixer together. A
    // failed start therefore leaves no device, and a null `next` simply removes the current one
    // and returns true.
    StopDevice();
    if (next && !next->Start(voiceMixer)) {
        Log::Warning("audio: no sound (" + next->FailureReason() + "); the game plays on silently");
        return false;
    }
    device = std::move(next);
    return true;
}

bool AudioSystem::DevicePullsMix() const { return device && device->PullsMix(); }

std::optional<glm::vec2> AudioSystem::ListenerPosition() const {
    const Camera* camera = owner.render().MainCamera();
    if (!camera) return std::nullopt;
    return glm::vec2(camera->gameObject().transform.Position());
}

void AudioSystem::StopDevice() {
    if (device) device->Stop();
    device.reset();
}

std::vector<float> AudioSystem::RenderOffline(int frames) {
    // A negative count is treated as 0; cast to size_t as it is, it would ask for an enormous
    // buffer.
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * kAudioChannels);
    voiceMixer.Render(out.data(), std::max(frames, 0));
    return out;
}

void AudioSystem::Register(AudioSource& source) {
    // Ids are not reused: a source disabled and enabled again comes back under a new one.
    source.voiceId = nextVoiceId++;
    sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) { std::erase(sources, &source); }

}  // namespace engine
