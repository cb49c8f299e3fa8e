#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/load_result.h"
#include "engine/storage/storage_result.h"
#include "engine/storage/typed_value_file.h"

namespace engine {

// Named integers, floats and texts in one file of the data folder. Any text,
// spaces, line breaks and all, reads back as it was set. A key holds one value;
// setting it with another type replaces it.
class PreferencesStore {
public:
    static constexpr const char* kDefaultFileName = "preferences.txt";

    explicit PreferencesStore(const std::filesystem::path& folder, const std::string& fileName = kDefaultFileName,
                              BackgroundWriter& writer = BackgroundWriter::Shared());

    LoadResult Load() { return file.Load(); }
    // Hands the values to the writer; never waits for the disk.
    Status Save() { return file.Save(); }

    bool HasKey(const std::string& key) { return file.Has(key); }
    // The default when the key is missing, holds another type, or could not be read.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    void SetInt(const std::string& key, std::int32_t value) { file.Set(key, value); }
    void SetFloat(const std::string& key, float value) { file.Set(key, value); }
    void SetString(const std::string& key, const std::string& value) { file.Set(key, value); }
    void DeleteKey(const std::string& key) { file.Erase(key); }
    void DeleteAll() { file.Clear(); }

    // Keys whose stored value did not parse at the last load.
    const std::vector<std::string>& BadKeys() { return file.BadEntries(); }

private:
    TypedValueFile file;
};

}  // namespace engine
