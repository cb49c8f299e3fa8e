// The soundtrack manifest reader on any text: a manifest whose every named clip is
// listed, or a SoundtrackError naming the field, never more.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/audio/soundtrack_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const SoundtrackManifest manifest =
            ParseSoundtrackManifest(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
        for (const std::string& layer : manifest.SurvivalLayers()) {
            if (std::find(manifest.clipNames.begin(), manifest.clipNames.end(), layer) == manifest.clipNames.end()) {
                __builtin_trap();
            }
        }
    } catch (const SoundtrackError&) {
    }
    return 0;
}
