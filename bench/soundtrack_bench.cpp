#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/audio/soundtrack_clips.h"

namespace {

// Resident memory of this process, in megabytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096.0 / (1024.0 * 1024.0);
}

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
