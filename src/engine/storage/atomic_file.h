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

// Who may read what a write creates (the umask may narrow it further).
enum class FileReaders {
    Anyone,
    OwnerOnly,  // for secrets, such as a server's token: nobody else on the machine reads them
};

// One whole file that is only ever replaced, never edited in place: at every
// moment "<name>" holds either the old or the new contents.
class AtomicFile {
public:
    // Called after each step; returning false stops the write there, as a crash would.
    using StepHook = std::function<bool(AtomicWriteStep)>;

    explicit AtomicFile(std::filesystem::path path, FileReaders readers = FileReaders::Anyone);

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path TempPath() const;
    std::filesystem::path BackupPath() const;

    bool Exists() const;
    bool BackupExists() const;
    Result<std::string> Read() const;
    Result<std::string> ReadBackup() const;

    Status Write(std::string_view contents, const StepHook& afterStep = {}) const;
    // The same without the backup step: for replacing a file that is already kept
    // aside and must not become the backup.
    Status WriteWithoutBackup(std::string_view contents) const;

    // Gives the file a second name, the first free "<name>.corrupt-N", so that nothing
    // overwrites it; a name an interrupted earlier call gave the same file is reused.
    // The file itself stays. Gives the aside path.
    Result<std::filesystem::path> KeepCopyAside() const;
    // The same, then the file's own name goes: "<name>" is free afterwards.
    Result<std::filesystem::path> MoveAside() const;
    // Moves "<name>.bak" aside as "<name>.bak.corrupt-N".
    Result<std::filesystem::path> MoveBackupAside() const;

    // Deletes the file and its backup; a file that is not there is no error.
    Status Remove() const;

private:
    enum class Backup { Keep, Skip };
    Status Replace(std::string_view contents, Backup backup, const StepHook& afterStep) const;
    Status KeepBackup() const;

    std::filesystem::path path;
    FileReaders readers;
};

}  // namespace engine
