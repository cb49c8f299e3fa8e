#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "content/audio/soundtrack_clips.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kVoices = 32;
constexpr int kBufferFrames = 1024;
// What the SDL device asks for.
constexpr int kDeviceFrames = 512;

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

// Renders one second of audio per iteration in device-sized buffers; the share of one
// core that took, as a percentage.
double PercentOfOneCoreMixing(benchmark::State& state, engine::Mixer& mixer, int bufferFrames) {
    std::vector<float> buffer(static_cast<size_t>(bufferFrames) * engine::kAudioChannels);
    const int buffersPerSecond = (engine::kAudioSampleRate + bufferFrames - 1) / bufferFrames;
    const double audioSecondsPerIteration = static_cast<double>(bufferFrames) * buffersPerSecond / engine::kAudioSampleRate;
    double busySeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < buffersPerSecond; ++i) {
            mixer.Render(buffer.data(), bufferFrames);
            benchmark::DoNotOptimize(buffer.data());
        }
        busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return 100.0 * busySeconds / (audioSecondsPerIteration * static_cast<double>(state.iterations()));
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
    state.counters["percent_of_real_time"] = PercentOfOneCoreMixing(state, mixer, kBufferFrames);
}
BENCHMARK(BM_MixThirtyTwoFilteredPitchedVoices)->Unit(benchmark::kMillisecond);

// A survival round as the director runs it: every survival layer playing, filtered,
// most at volume 0 and cutoff 10 Hz; the song's first three raised; eight effect
// voices sounding at their pitches. Goal: at most 2 % of one core.
void BM_MixSurvivalRoundWithEightEffects(benchmark::State& state) {
    static SoundtrackClips clips(FWUMP_AUDIO_DIR);
    std::vector<engine::VoiceControl> controls;
    engine::VoiceId id = 1;
    const std::vector<std::string> layers = clips.Manifest().SurvivalLayers();
    for (size_t i = 0; i < layers.size(); ++i) {
        const bool raised = i == 0 || i == 3 || i == 6;  // a starter, a bass and a major add-on
        engine::VoiceSettings settings{.clip = clips.Clip(layers[i]),
                                       .volume = raised ? 1.0f : 0.0f,
                                       .loop = true,
                                       .filtered = true,
                                       .cutoffHz = raised ? 22000.0f : 10.0f};
        controls.push_back({id++, settings, engine::PlayState::Playing, 0.0});
    }
    const char* effects[] = {"player_boost", "enemy01_bump", "powerup_explode", "enemy_smash_1",
                             "menu_move_1",  "best_high_score", "player_fail", "powerup_bomb_explode"};
    for (int i = 0; i < 8; ++i) {
        engine::VoiceSettings settings{.clip = clips.Clip(effects[i]), .pitch = 0.9f + 0.05f * i, .loop = true};
        controls.push_back({id++, settings, engine::PlayState::Playing, 0.0});
    }
    engine::Mixer mixer;
    mixer.Apply(controls);
    state.counters["percent_of_one_core"] = PercentOfOneCoreMixing(state, mixer, kDeviceFrames);
    state.counters["voices"] = static_cast<double>(controls.size());
}
BENCHMARK(BM_MixSurvivalRoundWithEightEffects)->Unit(benchmark::kMillisecond);

}  // namespace
