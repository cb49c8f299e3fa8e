/*
 * Keeps one set of named settings by handing each call to a single TypedValueFile, which loads
 * itself on first use.
 */
#include "engine/storage/preferences_store.h"

namespace engine {

namespace {
constexpr const char* kHeader = "fwump-prefs 1";
}  // namespace

PreferencesStore::PreferencesStore(const std::filesystem::path& folder, const std::string& fileName,
                                   BackgroundWriter& writer)
    : file(folder / fileName, kHeader, writer) {}

// A stored 0 comes back as 0; the default replaces only an empty Find, as after SetFloat on this
// key.
std::int32_t PreferencesStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    return file.Find<std::int32_t>(key).value_or(defaultValue);
}

float PreferencesStore::GetFloat(const std::string& key, float defaultValue) {
    return file.Find<float>(key).value_or(defaultValue);
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& defaultValue) {
    return file.Find<std::string>(key).value_or(defaultValue);
}

}  // namespace engine
