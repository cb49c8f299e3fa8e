#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/storage_result.h"

namespace engine {

// The steps of a durable write, in the order they happen.
enum class AtomicWriteStep {
    TempWritten,   // "<name>.tmp" holds the new contents, maybe only in the page cache
    TempSynced,    // ...and is on disk
    BackupKept,    // "<name>.bak" is the file as it was before this write
    Renamed,       // "<name>" is the new contents
    FolderSynced,  // ...and the rename itself is on disk
};

// One whole file that is only ever replaced, never edited in place: at every
// moment "<name>" holds either the old or the new contents.
class AtomicFile {
public:
    // Called after each step; returning false stops the write there, as a crash would.
    using StepHook = std::function<bool(AtomicWriteStep)>;

    explicit AtomicFile(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path TempPath() const;
    std::filesystem::path BackupPath() const;

    bool Exists() const;
    bool BackupExists() const;
    Result<std::string> Read() const;
    Result<std::string> ReadBackup() const;

    Status Write(std::string_view contents, const StepHook& afterStep = {}) const;

    // Renames the file to the first free "<name>.corrupt-N" so that nothing
    // overwrites it; gives the new path.
    Result<std::filesystem::path> MoveAside() const;

    // Deletes the file and its backup; a file that is not there is no error.
    Status Remove() const;

private:
    Status KeepBackup() const;

    std::filesystem::path path;
};

}  // namespace engine
