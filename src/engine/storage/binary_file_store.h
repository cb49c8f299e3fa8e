#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/background_writer.h"
#include "engine/storage/storage_result.h"

namespace engine {

// Folders and whole binary files below one root folder. Paths are relative to
// the root; one that is absolute or climbs out with ".." is refused. Reads see what
// the writer still has on its way.
class BinaryFileStore {
public:
    explicit BinaryFileStore(std::filesystem::path root, BackgroundWriter& writer = BackgroundWriter::Shared());

    // The full path of `relative`, or why it is refused.
    Result<std::filesystem::path> Resolve(const std::string& relative) const;

    // Creates the folder and any missing parents; an existing folder is fine.
    Status CreateDirectory(const std::string& relative) const;
    // False also for a refused path.
    bool Exists(const std::string& relative) const;
    Result<std::vector<std::uint8_t>> ReadAll(const std::string& relative) const;
    // Hands the writer the file's new contents, which replace it as a whole, atomically
    // and durably; the old one stays as "<name>.bak". Never waits for the disk.
    Status WriteAll(const std::string& relative, std::span<const std::uint8_t> bytes) const;

private:
    std::filesystem::path root;
    BackgroundWriter* writer;
};

}  // namespace engine
