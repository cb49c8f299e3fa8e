/*
 * Spreads tagged numbers over several files, with one TypedValueFile per file name held in a map.
 * Calls go through File, which makes the entry on demand, and the entry then loads itself before
 * its values are used. FileExists alone stays outside the map and looks at the stored state
 * directly.
 */
#include "engine/storage/tagged_value_store.h"

namespace engine {

namespace {
constexpr const char* kHeader = "fwump-kv 1";
}  // namespace

TaggedValueStore::TaggedValueStore(std::filesystem::path folder, BackgroundWriter& writer)
    : folder(std::move(folder)), writer(&writer) {}

// Making an entry reads nothing from disk yet. Map nodes stay put when others are added, so a
// returned reference survives later calls for other names.
TypedValueFile& TaggedValueStore::File(const std::string& fileName) {
    auto found = files.find(fileName);
    if (found == files.end()) found = files.try_emplace(fileName, PathOf(fileName), kHeader, *writer).first;
    return found->second;
}

LoadResult TaggedValueStore::Load(const std::string& fileName) { return File(fileName).Load(); }
Status TaggedValueStore::Save(const std::string& fileName) { return File(fileName).Save(); }

// Asks through the static check, so a mere question neither adds an entry nor loads values.
bool TaggedValueStore::FileExists(const std::string& fileName) const {
    return TypedValueFile::IsStoredAt(PathOf(fileName), kHeader, *writer);
}

// The entry stays in the map, emptied and marked as loaded, so a later SetInt starts from no
// values.
Status TaggedValueStore::DeleteFile(const std::string& fileName) { return File(fileName).Delete(); }

bool TaggedValueStore::HasTag(const std::string& fileName, const std::string& tag) {
    return File(fileName).Has(tag);
}

std::optional<std::int32_t> TaggedValueStore::FindInt(const std::string& fileName, const std::string& tag) {
    return File(fileName).Find<std::int32_t>(tag);
}

std::optional<float> TaggedValueStore::FindFloat(const std::string& fileName, const std::string& tag) {
    return File(fileName).Find<float>(tag);
}

std::int32_t TaggedValueStore::GetInt(const std::string& fileName, const std::string& tag,
                                      std::int32_t defaultValue) {
    return FindInt(fileName, tag).value_or(defaultValue);
}

float TaggedValueStore::GetFloat(const std::string& fileName, const std::string& tag, float defaultValue) {
    return FindFloat(fileName, tag).value_or(defaultValue);
}

void TaggedValueStore::SetInt(const std::string& fileName, const std::string& tag, std::int32_t value) {
    File(fileName).Set(tag, value);
}

void TaggedValueStore::SetFloat(const std::string& fileName, const std::string& tag, float value) {
    File(fileName).Set(tag, value);
}

const std::vector<std::string>& TaggedValueStore::BadTags(const std::string& fileName) {
    return File(fileName).BadEntries();
}

}  // namespace engine
