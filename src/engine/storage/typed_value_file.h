#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "engine/storage/background_writer.h"
#include "engine/storage/file_update.h"
#include "engine/storage/load_result.h"
#include "engine/storage/storage_result.h"

namespace engine {

using StoredValue = std::variant<std::int32_t, float, std::string>;

// A text file of named, typed values: a header line naming the format and its
// version, then one "name type value" line per entry, e.g. "volume float 0.8".
// Floats are written in their shortest form that reads back to the same bits.
// A file that is missing, unreadable or holds no values beside a backup that holds
// some gives way to the backup; nothing unreadable is deleted or overwritten, it is
// kept aside. Everything that changes the disk is done by the writer's worker; a load
// reads what the writer still has on its way.
class TypedValueFile {
public:
    // `header` is the whole first line, e.g. "fwump-kv 1".
    TypedValueFile(std::filesystem::path path, std::string header,
                   BackgroundWriter& writer = BackgroundWriter::Shared());

    // Replaces the values in memory with the file's. Every other call loads the
    // file first if that has not happened yet, so the values always start from disk.
    LoadResult Load();
    // Hands the values to the writer; never waits for the disk.
    Status Save();
    // Deletes the file and its backup and forgets every value.
    Status Delete();

    // True when a load finds something to load or to recover: a pending write, the file,
    // or a backup that holds values (a kill can leave one without the other).
    bool IsStored() const { return IsStoredAt(file.Path(), header, *writer); }
    static bool IsStoredAt(const std::filesystem::path& path, const std::string& header,
                           const BackgroundWriter& writer);
    bool Has(const std::string& name);
    // The value when the entry exists and holds a T.
    template <typename T>
    std::optional<T> Find(const std::string& name) {
        LoadOnce();
        auto entry = values.find(name);
        if (entry == values.end() || !std::holds_alternative<T>(entry->second)) return std::nullopt;
        return std::get<T>(entry->second);
    }
    void Set(const std::string& name, StoredValue value);
    void Erase(const std::string& name);
    void Clear();

    // Names of the entries the last load could not parse (their values stay unset);
    // "line N" when not even the name could be read.
    const std::vector<std::string>& BadEntries();

    std::string Format() const;

private:
    // A stored file as read, and what it holds.
    struct Snapshot {
        std::string bytes;
        std::map<std::string, StoredValue> values;
        std::vector<std::string> badEntries;
        bool HoldsNothing() const { return values.empty() && badEntries.empty(); }
    };
    // Why the whole text is unusable, or what it holds.
    static Result<Snapshot> Parse(std::string bytes, const std::string& header);
    static Result<Snapshot> ReadSnapshot(const std::filesystem::path& path, const std::string& header);

    void LoadOnce();
    void Take(Snapshot snapshot);
    void ReportBadEntries() const;
    LoadResult RecoverFromBackup(const std::string& problem, bool filePresent);

    AtomicFile file;
    std::string header;
    BackgroundWriter* writer;
    std::map<std::string, StoredValue> values;
    std::vector<std::string> badEntries;
    bool loaded = false;
};

}  // namespace engine
