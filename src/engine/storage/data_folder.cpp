/*
 * Chooses the data folder from an ordered list of sources, the first non-empty one winning, and
 * can then create it. Choosing only reads the environment, so a folder that cannot be used shows
 * up at creation and does not lead to the next source being tried.
 */
#include "engine/storage/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// An unset and an empty variable mean the same: not configured.
std::filesystem::path EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    // A path must not be built from a null pointer, so an unset variable becomes an empty path
    // here.
    return value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

Result<std::filesystem::path> DataFolder::Resolve(const std::filesystem::path& overrideFolder) {
    if (!overrideFolder.empty()) return overrideFolder;
    if (auto fromFwump = EnvironmentPath("FWUMP_DATA_DIR"); !fromFwump.empty()) return fromFwump;
    // The shared locations get a subfolder, so /data becomes /data/fwump, while the override and
    // FWUMP_DATA_DIR are used as they are.
    if (auto xdg = EnvironmentPath("XDG_DATA_HOME"); !xdg.empty()) return xdg / "fwump";
    if (auto home = EnvironmentPath("HOME"); !home.empty()) return home / ".local" / "share" / "fwump";
    return StorageError{"no data folder: none given and neither FWUMP_DATA_DIR, XDG_DATA_HOME nor HOME is set"};
}

Result<std::filesystem::path> DataFolder::ResolveAndCreate(const std::filesystem::path& overrideFolder) {
    auto folder = Resolve(overrideFolder);
    if (!folder.IsOk()) return folder;
    std::error_code error;
    std::filesystem::create_directories(folder.Value(), error);
    if (error) {
        return StorageError{"cannot create data folder " + folder.Value().string() + ": " + error.message()};
    }
    if (!std::filesystem::is_directory(folder.Value(), error)) {
        return StorageError{"data folder " + folder.Value().string() + " exists but is not a folder"};
    }
    return folder;
}

}  // namespace engine
