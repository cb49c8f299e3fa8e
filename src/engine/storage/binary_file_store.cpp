/*
 * Maps relative names to paths below a root and moves whole files through the background writer.
 * Each operation resolves its name first and stops if that is refused. Reads ask the writer for
 * pending contents before they turn to the disk, and writes go to the writer alone.
 */
#include "engine/storage/binary_file_store.h"

#include <system_error>

#include "engine/storage/atomic_file.h"

namespace engine {

BinaryFileStore::BinaryFileStore(std::filesystem::path root, BackgroundWriter& writer)
    : root(std::move(root)), writer(&writer) {}

Result<std::filesystem::path> BinaryFileStore::Resolve(const std::string& relative) const {
    std::filesystem::path path(relative);
    if (relative.empty()) return StorageError{"empty path in " + root.string()};
    // Joining a path that has a root of its own with `/` would replace the store's root instead of
    // extending it.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return StorageError{"path \"" + relative + "\" must be relative to " + root.string()};
    }
    for (const auto& part : path) {
        // Judged by spelling alone, so "a/../b" is refused too, although it would stay below the
        // root.
        if (part == "..") return StorageError{"path \"" + relative + "\" leaves " + root.string()};
    }
    return root / path;
}

Status BinaryFileStore::CreateDirectory(const std::string& relative) const {
    auto path = Resolve(relative);
    if (!path.IsOk()) return StorageError{path.Error()};
    std::error_code error;
    std::filesystem::create_directories(path.Value(), error);
    if (error) return StorageError{"cannot create folder " + path.Value().string() + ": " + error.message()};
    // A query that fails also answers false and ends in this error.
    if (!std::filesystem::is_directory(path.Value(), error)) {
        return StorageError{path.Value().string() + " exists but is not a folder"};
    }
    return Status::Ok();
}

bool BinaryFileStore::Exists(const std::string& relative) const {
    auto path = Resolve(relative);
    std::error_code error;
    return path.IsOk() && (writer->Pending(path.Value()) || std::filesystem::exists(path.Value(), error));
}

Result<std::vector<std::uint8_t>> BinaryFileStore::ReadAll(const std::string& relative) const {
    auto path = Resolve(relative);
    if (!path.IsOk()) return StorageError{path.Error()};
    // The order matters: an update that finishes between the two steps is then found on disk.
    // Reading the disk first could return the old contents after the writer had already let go of
    // the new ones.
    auto contents = writer->Pending(path.Value());
    if (!contents) {
        auto stored = AtomicFile(path.Value()).Read();
        if (!stored.IsOk()) return StorageError{stored.Error()};
        contents = std::move(stored.Value());
    }
    return std::vector<std::uint8_t>(contents->begin(), contents->end());
}

// Ok means the bytes were handed over, not that they are stored; a later failure shows up in the
// writer's notes.
Status BinaryFileStore::WriteAll(const std::string& relative, std::span<const std::uint8_t> bytes) const {
    auto path = Resolve(relative);
    if (!path.IsOk()) return StorageError{path.Error()};
    FileUpdate update;
    // The bytes are copied, so the caller's buffer may go once this returns. An empty span still
    // sets contents and so writes an empty file.
    update.contents = std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    writer->Submit(path.Value(), std::move(update));
    return Status::Ok();
}

}  // namespace engine
