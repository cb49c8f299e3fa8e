#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/load_result.h"
#include "engine/storage/storage_result.h"
#include "engine/storage/typed_value_file.h"

namespace engine {

// Integer and float values addressed by file name and tag, each file kept in the
// data folder. A file is read on its first use (or by Load) and written only by Save,
// which hands the values to the writer and never waits for the disk.
class TaggedValueStore {
public:
    explicit TaggedValueStore(std::filesystem::path folder, BackgroundWriter& writer = BackgroundWriter::Shared());

    LoadResult Load(const std::string& fileName);
    Status Save(const std::string& fileName);
    // Also true while its first write is on its way, and when only a backup that holds
    // values is there: a kill can leave that state, and it is not a first launch.
    bool FileExists(const std::string& fileName) const;
    // Deletes the file with its backup and forgets its values.
    Status DeleteFile(const std::string& fileName);

    bool HasTag(const std::string& fileName, const std::string& tag);
    // Empty when the tag is missing, holds the other type, or could not be read.
    std::optional<std::int32_t> FindInt(const std::string& fileName, const std::string& tag);
    std::optional<float> FindFloat(const std::string& fileName, const std::string& tag);
    std::int32_t GetInt(const std::string& fileName, const std::string& tag, std::int32_t defaultValue);
    float GetFloat(const std::string& fileName, const std::string& tag, float defaultValue);
    void SetInt(const std::string& fileName, const std::string& tag, std::int32_t value);
    void SetFloat(const std::string& fileName, const std::string& tag, float value);

    // Tags whose stored value did not parse at the last load.
    const std::vector<std::string>& BadTags(const std::string& fileName);

private:
    TypedValueFile& File(const std::string& fileName);
    std::filesystem::path PathOf(const std::string& fileName) const { return folder / fileName; }

    std::filesystem::path folder;
    BackgroundWriter* writer;
    std::map<std::string, TypedValueFile> files;
};

}  // namespace engine
