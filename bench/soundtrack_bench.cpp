#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "content/audio/soundtrack_clips.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int kDeviceFrames = 512;

// Resident memory of this process, in megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0 / (1024.0 * 1024.0);
}

SoundtrackClips& Clips() {
    static SoundtrackClips clips(FWUMP_AUDIO_DIR);
    clips.WaitForAll();
    return clips;
}

// A survival round as the director runs it: every survival layer playing, filtered,
// most at volume 0 and cutoff 10 Hz; the song's first three raised; eight effect
// voices sounding at their pitches. Goal: at most 2 % of one core.
void BM_MixSurvivalRoundWithEightEffects(benchmark::State& state) {
    SoundtrackClips& clips = Clips();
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
    std::vector<float> buffer(kDeviceFrames * engine::kAudioChannels);
    const int buffersPerSecond = engine::kAudioSampleRate / kDeviceFrames;
    double busySeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < buffersPerSecond; ++i) {
            mixer.Render(buffer.data(), kDeviceFrames);
            benchmark::DoNotOptimize(buffer.data());
        }
        busySeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double audioSeconds = static_cast<double>(buffersPerSecond) * kDeviceFrames / engine::kAudioSampleRate;
    state.counters["percent_of_one_core"] =
        100.0 * busySeconds / (audioSeconds * static_cast<double>(state.iterations()));
    state.counters["voices"] = static_cast<double>(controls.size());
}
BENCHMARK(BM_MixSurvivalRoundWithEightEffects)->Unit(benchmark::kMillisecond);

// Every clip of the soundtrack decoded: the time it takes on the worker and what it
// adds to resident memory. Goal: a survival round with every clip loaded at most 200 MB.
void BM_LoadEveryClip(benchmark::State& state) {
    double addedMegabytes = 0.0;
    double clipMegabytes = 0.0;
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        SoundtrackClips clips(FWUMP_AUDIO_DIR);
        clips.WaitForAll();
        addedMegabytes = ResidentMegabytes() - before;
        clipMegabytes = 0.0;
        for (const std::string& name : clips.Manifest().clipNames) {
            clipMegabytes += clips.Clip(name)->Pcm().size() * sizeof(int16_t) / (1024.0 * 1024.0);
        }
    }
    state.counters["clip_MB"] = clipMegabytes;
    state.counters["resident_added_MB"] = addedMegabytes;
    state.counters["resident_total_MB"] = ResidentMegabytes();
}
BENCHMARK(BM_LoadEveryClip)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
