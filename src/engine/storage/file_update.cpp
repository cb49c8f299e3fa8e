/*
 * Merges updates of one file and performs the result, stopping at the first step that fails. Both
 * keep-aside steps come before the write, which could otherwise replace what they are to preserve.
 */
#include "engine/storage/file_update.h"

namespace engine {

namespace {

Status NoteAside(const Result<std::filesystem::path>& aside, const std::filesystem::path& original,
                 std::vector<std::string>& notes) {
    if (!aside.IsOk()) return StorageError{aside.Error()};
    notes.push_back("kept the unusable " + original.string() + " as " + aside.Value().string());
    return Status::Ok();
}

}  // namespace

void FileUpdate::Absorb(FileUpdate newer) {
    keepFileAside = keepFileAside || newer.keepFileAside;
    moveBackupAside = moveBackupAside || newer.moveBackupAside;
    // A newer update without contents leaves the older contents in force.
    if (newer.contents) contents = std::move(newer.contents);
}

Status FileUpdate::Perform(const AtomicFile& file, std::vector<std::string>& notes) const {
    // The existence checks let a repeated update pass over a move that already succeeded.
    if (moveBackupAside && file.BackupExists()) {
        Status status = NoteAside(file.MoveBackupAside(), file.BackupPath(), notes);
        if (!status.IsOk()) return status;
    }
    if (keepFileAside && file.Exists()) {
        // With contents to come, the file keeps its name until the write replaces it; without
        // them, the name is freed.
        Status status = NoteAside(contents ? file.KeepCopyAside() : file.MoveAside(), file.Path(), notes);
        if (!status.IsOk()) return status;
    }
    if (!contents) return Status::Ok();
    // A plain Write would make the unusable file the backup.
    return keepFileAside ? file.WriteWithoutBackup(*contents) : file.Write(*contents);
}

}  // namespace engine
