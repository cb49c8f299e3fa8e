#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kVoices = 32;
constexpr int kBufferFrames = 1024;

std::shared_ptr<const engine::AudioClip> LoopClip(int index) {
    // Two seconds of a rich tone, different per voice.
    const size_t frames = 2 * engine::kAudioSampleRate;
    std::vector<float> mono(frames);
    const double hertz = 110.0 * (1 + index % 7);
    for (size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * std::numbers::pi * hertz * i / engine::kAudioSampleRate;
        mono[i] = static_cast<float>(0.05 * (std::sin(phase) + 0.5 * std::sin(3.0 * phase)));
    }
    return engine::AudioClip::FromMono("loop", mono);
}

// The goal: one second of audio from 32 pitched, filtered voices in under 2 % of a core.
void BM_MixThirtyTwoFilteredPitchedVoices(benchmark::State& state) {
    engine::Mixer mixer;
    std::vector<engine::VoiceControl> controls;
    for (int i = 0; i < kVoices; ++i) {
        engine::VoiceSettings settings{.clip = LoopClip(i),
                                       .pitch = 0.6f + 0.027f * i,
                                       .loop = true,
                                       .filtered = true,
                                       .cutoffHz = 300.0f + 600.0f * i};
        controls.push_back({static_cast<engine::VoiceId>(i + 1), settings, engine::PlayState::Playing, 0.0});
    }
    mixer.Apply(controls);
    std::vector<float> buffer(kBufferFrames * engine::kAudioChannels);
    const int buffersPerSecond = (engine::kAudioSampleRate + kBufferFrames - 1) / kBufferFrames;
    const double audioSecondsPerIteration =
        static_cast<double>(kBufferFrames) * buffersPerSecond / engine::kAudioSampleRate;
    double busySeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < buffersPerSecond; ++i) {
            mixer.Render(buffer.data(), kBufferFrames);
            benchmark::DoNotOptimize(buffer.data());
        }
        busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["percent_of_real_time"] =
        100.0 * busySeconds / (audioSecondsPerIteration * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MixThirtyTwoFilteredPitchedVoices)->Unit(benchmark::kMillisecond);

}  // namespace
