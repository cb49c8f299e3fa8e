// The route search's digest of the level data, on whatever the level loader takes: it reads the
// same files again, and must not fail on any the loader let through. The input is the one of
// fuzz_level_data.

#include <cstddef>
#include <cstdint>

#include "content/levels/level_loader.h"
#include "fuzz_input.h"
#include "fuzzed_level_files.h"
#include "route_search/level_digest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const fuzz::FuzzedLevelFiles files(fuzz::SplitAtNul(data, size));
    try {
        LoadLevelData("fuzz", files.Source());
    } catch (const LevelDataError&) {
        return 0;
    }
    LevelDigest(files.Source(), {RoundMode::Survival, 0});
    for (int challenge = 1; challenge <= kChallenges; ++challenge) {
        LevelDigest(files.Source(), {RoundMode::Challenge, challenge});
    }
    return 0;
}
