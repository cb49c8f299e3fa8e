#include "engine/storage/binary_file_store.h"

#include <string_view>
#include <system_error>

#include "engine/storage/atomic_file.h"

namespace engine {

BinaryFileStore::BinaryFileStore(std::filesystem::path root) : root(std::move(root)) {}

Result<std::filesystem::path> BinaryFileStore::Resolve(const std::string& relative) const {
    std::filesystem::path path(relative);
    if (relative.empty()) return StorageError{"empty path in " + root.string()};
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        return StorageError{"path \"" + relative + "\" must be relative to " + root.string()};
    }
    for (const auto& part : path) {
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
    if (!std::filesystem::is_directory(path.Value(), error)) {
        return StorageError{path.Value().string() + " exists but is not a folder"};
    }
    return Status::Ok();
}

bool BinaryFileStore::Exists(const std::string& relative) const {
    auto path = Resolve(relative);
    std::error_code error;
    return path.IsOk() && std::filesystem::exists(path.Value(), error);
}

Result<std::vector<std::uint8_t>> BinaryFileStore::ReadAll(const std::string& relative) const {
    auto path = Resolve(relative);
    if (!path.IsOk()) return StorageError{path.Error()};
    auto contents = AtomicFile(path.Value()).Read();
    if (!contents.IsOk()) return StorageError{contents.Error()};
    const std::string& text = contents.Value();
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

Status BinaryFileStore::WriteAll(const std::string& relative, std::span<const std::uint8_t> bytes) const {
    auto path = Resolve(relative);
    if (!path.IsOk()) return StorageError{path.Error()};
    std::string_view contents(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return AtomicFile(path.Value()).Write(contents);
}

}  // namespace engine
