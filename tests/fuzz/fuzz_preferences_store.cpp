// The preferences store loading any bytes as its file: it must load, recover or start empty,
// and whatever it loaded must save and load again unchanged.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/preferences_store.h"
#include "fuzz_input.h"
#include "stored_values.h"

namespace {

// A default no stored value can take, so that a missing key reads apart from a stored one.
constexpr const char* kMissingText = "\x01missing";

bool SameValue(engine::PreferencesStore& a, engine::PreferencesStore& b, const std::string& key) {
    if (a.HasKey(key) != b.HasKey(key)) return false;
    if (a.GetInt(key, 0) != b.GetInt(key, 0) || a.GetInt(key, 1) != b.GetInt(key, 1)) return false;
    if (!fuzz::SameFloat(a.GetFloat(key, 0.5f), b.GetFloat(key, 0.5f))) return false;
    return a.GetString(key, kMissingText) == b.GetString(key, kMissingText);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    static const fuzz::ScratchFolder scratch("fuzz_preferences_store");
    const std::filesystem::path& folder = scratch.path;
    const std::string contents(reinterpret_cast<const char*>(data), size);
    fuzz::WriteAlone(folder, engine::PreferencesStore::kDefaultFileName, contents);

    engine::PreferencesStore first(folder);
    first.Load();
    const bool saved = first.Save().IsOk();
    engine::PreferencesStore second(folder);
    second.Load();
    if (!saved) return 0;
    for (const std::string& key : fuzz::StoredNames(contents)) {
        if (!SameValue(first, second, key)) __builtin_trap();
    }
    return 0;
}
