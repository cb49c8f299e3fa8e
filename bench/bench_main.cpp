/*
 * Swaps the program's own flag for one the library understands, then runs the registered
 * benchmarks; the flag ShortRun() reports is set before any of them starts.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_options.h"

namespace {
bool shortRun = false;
}  // namespace

bool ShortRun() { return shortRun; }

// `--short` runs every benchmark briefly, so the test command proves they still work.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    static std::string shortTime = "--benchmark_min_time=0.01";
    for (auto& arg : args) {
        if (std::strcmp(arg, "--short") == 0) {
            arg = shortTime.data();
            shortRun = true;
        }
    }
    int count = static_cast<int>(args.size());
    // Removes the flags it recognises and lowers count, so a mistyped one remains and ends the run
    // with 2.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
