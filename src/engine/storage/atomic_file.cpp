/*
 * Replaces a file's contents so that an interrupted write leaves the old or the new version under
 * its name, not a mixture. A write goes to a temporary file beside the target, is flushed,
 * optionally keeps the old file as a backup, and is then renamed over the target before the folder
 * is flushed. A hook may stop it between steps. Other calls read the file or its backup, delete
 * both, or keep a file under a numbered name. System failures come back as results that carry a
 * message.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

constexpr int kMaximumAsideCopies = 100000;

// Reads errno, so it must be called right after the failing call, before another one can change
// it.
StorageError SystemError(const std::string& what, const std::filesystem::path& path) {
    return StorageError{what + " " + path.string() + ": " + std::strerror(errno)};
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// One write may take only part of the bytes: if 4096 of 10000 go out, the loop continues with the
// other 5904. A call interrupted by a signal is tried again.
Status WriteAllBytes(int descriptor, std::string_view contents, const std::filesystem::path& path) {
    while (!contents.empty()) {
        ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return SystemError("cannot write", path);
        }
        contents.remove_prefix(static_cast<size_t>(written));
    }
    return Status::Ok();
}

// A file this process creates, closed when it goes out of scope. Whatever already has
// the name, a link planted there included, makes the open fail: it is never written through.
class NewFile {
public:
    // The process's umask may still remove bits from `mode`.
    NewFile(const std::filesystem::path& path, mode_t mode)
        : path(path), descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode)) {}
    // Covers the early returns; after SyncAndClose the descriptor is -1 and nothing is left to
    // close.
    ~NewFile() {
        if (descriptor >= 0) ::close(descriptor);
    }
    // A copy would close the same descriptor a second time.
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    Status Open() const { return descriptor >= 0 ? Status::Ok() : SystemError("cannot create", path); }
    Status Write(std::string_view contents) const { return WriteAllBytes(descriptor, contents, path); }

    // Closes even when the flush failed, and reports the first of the two errors. The descriptor
    // is forgotten even if closing fails, since its number may already belong to another open
    // file.
    Status SyncAndClose() {
        Status status = ::fsync(descriptor) == 0 ? Status::Ok() : SystemError("cannot flush", path);
        if (::close(descriptor) != 0 && status.IsOk()) status = SystemError("cannot close", path);
        descriptor = -1;
        return status;
    }

private:
    std::filesystem::path path;
    int descriptor;
};

Status WriteDurably(const std::filesystem::path& path, std::string_view contents, mode_t mode) {
    NewFile file(path, mode);
    Status status = file.Open();
    if (status.IsOk()) status = file.Write(contents);
    if (status.IsOk()) status = file.SyncAndClose();
    return status;
}

// A rename changes the folder, not the file, so it needs a flush of its own to survive a power
// loss.
Status SyncFolder(const std::filesystem::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return SystemError("cannot open folder", folder);
    Status status = Status::Ok();
    if (::fsync(descriptor) != 0) status = SystemError("cannot flush folder", folder);
    ::close(descriptor);
    return status;
}

// Only a regular file reads: a folder or a device where the file should be is unreadable.
Result<std::string> ReadAllFrom(int descriptor, const std::filesystem::path& path) {
    struct stat status {};
    // Checks the open descriptor rather than the path, so the file checked is the file read.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return StorageError{path.string() + " is not a file"};
    std::string contents;
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got == 0) return contents;
        if (got > 0) {
            contents.append(buffer, static_cast<size_t>(got));
        } else if (errno != EINTR) {
            return SystemError("cannot read", path);
        }
    }
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return SystemError("cannot open", path);
    Result<std::string> contents = ReadAllFrom(descriptor, path);
    ::close(descriptor);
    return contents;
}

// The error code overload does not throw; a path that cannot be examined counts as absent.
bool IsPresent(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The file a killed write left behind; unlinking a planted link removes the link alone.
Status RemoveStale(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return Status::Ok();
    return SystemError("cannot clear the leftover", path);
}

// Errors that mean a link cannot be made here, so a copy is worth trying. Others, such as a name
// already taken, are reported.
bool LinksUnsupported(int error) { return error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == ENOSYS; }

// A hard link costs nothing and is exactly the same bytes; where the file system has
// no links, a synced copy does the same job.
Status LinkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return Status::Ok();
    if (!LinksUnsupported(errno)) return SystemError("cannot link " + from.string() + " as", to);
    // A copy may be read by no more people than the file itself.
    struct stat original {};
    if (::stat(from.c_str(), &original) != 0) return SystemError("cannot copy", from);
    auto contents = ReadWholeFile(from);
    if (!contents.IsOk()) return StorageError{contents.Error()};
    // Only the permission bits are carried over. The new file is created exclusively, so an
    // existing `to` fails here just as it does for a link.
    return WriteDurably(to, contents.Value(), original.st_mode & 0777);
}

// Inode numbers are unique only within one device, so both must match.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Takes the first free number: if `.corrupt-1` holds another file and `.corrupt-2` is free, the
// result is `.corrupt-2`. The original name stays in place.
Result<std::filesystem::path> KeepAside(const std::filesystem::path& path) {
    struct stat original {};
    if (::lstat(path.c_str(), &original) != 0) return SystemError("cannot keep aside", path);
    for (int counter = 1; counter <= kMaximumAsideCopies; ++counter) {
        std::filesystem::path aside = WithSuffix(path, ".corrupt-" + std::to_string(counter));
        struct stat existing {};
        if (::lstat(aside.c_str(), &existing) != 0) {
            Status kept = LinkOrCopy(path, aside);
            if (!kept.IsOk()) return StorageError{kept.Error()};
            return aside;
        }
        // A hard link shares its original's inode, so repeating the call finds the earlier link
        // instead of making another.
        if (SameFile(existing, original)) return aside;  // kept by an earlier, interrupted call
    }
    return StorageError{"cannot keep " + path.string() + " aside: too many earlier copies"};
}

// The original name is removed only once the kept one exists. A stop between the two leaves both
// names.
Result<std::filesystem::path> MoveAsideAndFree(const std::filesystem::path& path) {
    auto aside = KeepAside(path);
    if (aside.IsOk() && ::unlink(path.c_str()) != 0) return SystemError("cannot move aside", path);
    return aside;
}

// A missing file is a success: remove sets no error for it.
Status RemoveIfPresent(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) return StorageError{"cannot delete " + path.string() + ": " + error.message()};
    return Status::Ok();
}

StorageError Interrupted(const std::filesystem::path& path) {
    return StorageError{"write of " + path.string() + " was interrupted"};
}

mode_t ModeFor(FileReaders readers) { return readers == FileReaders::OwnerOnly ? 0600 : 0644; }

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path, FileReaders readers) : path(std::move(path)), readers(readers) {}

// Both names lie in the target's own folder, which keeps the final rename within one folder.
std::filesystem::path AtomicFile::TempPath() const { return WithSuffix(path, ".tmp"); }
std::filesystem::path AtomicFile::BackupPath() const { return WithSuffix(path, ".bak"); }

bool AtomicFile::Exists() const { return IsPresent(path); }
bool AtomicFile::BackupExists() const { return IsPresent(BackupPath()); }

Result<std::string> AtomicFile::Read() const { return ReadWholeFile(path); }
Result<std::string> AtomicFile::ReadBackup() const { return ReadWholeFile(BackupPath()); }

Status AtomicFile::Write(std::string_view contents, const StepHook& afterStep) const {
    return Replace(contents, Backup::Keep, afterStep);
}

Status AtomicFile::WriteWithoutBackup(std::string_view contents) const { return Replace(contents, Backup::Skip, {}); }

Status AtomicFile::Replace(std::string_view contents, Backup backup, const StepHook& afterStep) const {
    // Without a hook each step goes on; with one, returning false stops the write.
    auto goOn = [&](AtomicWriteStep step) { return !afterStep || afterStep(step); };

    // The temporary file is created exclusively, so a leftover from an earlier write would make
    // every later one fail.
    Status status = RemoveStale(TempPath());
    if (!status.IsOk()) return status;
    {
        NewFile temp(TempPath(), ModeFor(readers));
        status = temp.Open();
        if (status.IsOk()) status = temp.Write(contents);
        if (!status.IsOk()) return status;
        // A stop here returns before the flush; the destructor closes the file, and the temporary
        // stays until the next write clears it.
        if (!goOn(AtomicWriteStep::TempWritten)) return Interrupted(path);
        // The contents must be on disk before the rename, or a power loss could leave the final
        // name on a file with missing data.
        status = temp.SyncAndClose();
        if (!status.IsOk()) return status;
    }
    if (!goOn(AtomicWriteStep::TempSynced)) return Interrupted(path);

    // A first write has nothing to back up, yet the hook still gets its BackupKept step.
    if (backup == Backup::Keep && Exists()) {
        status = KeepBackup();
        if (!status.IsOk()) return status;
    }
    if (!goOn(AtomicWriteStep::BackupKept)) return Interrupted(path);

    // Replaces the name in one step: whoever opens the path gets the old file or the new one. A
    // linked backup keeps the old bytes, as only the name moves.
    if (std::rename(TempPath().c_str(), path.c_str()) != 0) return SystemError("cannot replace", path);
    // From here on an error no longer means the old contents are in place: the new ones already
    // have the name.
    if (!goOn(AtomicWriteStep::Renamed)) return Interrupted(path);

    // A bare name such as `save.dat` has no parent path, so the current folder is flushed.
    status = SyncFolder(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    if (!status.IsOk()) return status;
    // The answer is ignored, as no step remains to stop.
    goOn(AtomicWriteStep::FolderSynced);
    return Status::Ok();
}

// Neither a link nor an exclusive copy can take an existing name, so the previous backup goes
// first. Until the new one is made, the file itself is still untouched.
Status AtomicFile::KeepBackup() const {
    Status status = RemoveIfPresent(BackupPath());
    if (!status.IsOk()) return status;
    return LinkOrCopy(path, BackupPath());
}

Result<std::filesystem::path> AtomicFile::KeepCopyAside() const { return KeepAside(path); }
Result<std::filesystem::path> AtomicFile::MoveAside() const { return MoveAsideAndFree(path); }
Result<std::filesystem::path> AtomicFile::MoveBackupAside() const { return MoveAsideAndFree(BackupPath()); }

// The backup is deleted only after the file is gone; if the first removal fails, the backup stays.
Status AtomicFile::Remove() const {
    Status status = RemoveIfPresent(path);
    if (!status.IsOk()) return status;
    return RemoveIfPresent(BackupPath());
}

}  // namespace engine
