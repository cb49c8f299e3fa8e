// The online configuration reader on any text: it gives a configuration that keeps its promises
// or an error naming the file, never more.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "fuzz_input.h"
#include "online/online_configuration.h"

namespace {

template <class Ids>
void CheckIds(const Ids& ids) {
    const std::set<std::string> distinct(ids.begin(), ids.end());
    if (distinct.size() != ids.size()) __builtin_trap();
    for (const std::string& id : ids) {
        if (id.empty() || id.size() > 64) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnlineConfiguration configuration;
    try {
        configuration = OnlineConfiguration::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const OnlineConfigurationError& error) {
        if (std::string_view(error.what()).rfind("fuzz: ", 0) != 0) __builtin_trap();
        return 0;
    }
    CheckIds(configuration.googlePlayLeaderboards);
    CheckIds(configuration.googlePlayAchievements);
    if (configuration.maker.name.empty() || configuration.maker.googlePlayId.empty()) __builtin_trap();
    if (configuration.manualOrvoScore < 0 || configuration.maker.referenceScore < 0) __builtin_trap();
    return 0;
}
