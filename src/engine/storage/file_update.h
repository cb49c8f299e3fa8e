#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "engine/storage/storage_result.h"

namespace engine {

// What one stored file is to become, done in steps of which a kill between any two
// leaves something loadable: a file that holds nothing loadable gets a second name
// before anything replaces it, and new contents arrive by an atomic write.
struct FileUpdate {
    // The file holds nothing loadable: keep it as "<name>.corrupt-N", never as the backup.
    bool keepFileAside = false;
    // The backup holds nothing loadable: move it to "<name>.bak.corrupt-N".
    bool moveBackupAside = false;
    // Without new contents, a file to be kept aside gives up its name.
    std::optional<std::string> contents;

    // Takes in a newer update of the same file, so that one pass does what both asked.
    void Absorb(FileUpdate newer);
    // Adds a line to `notes` for each file it kept aside.
    Status Perform(const AtomicFile& file, std::vector<std::string>& notes) const;
};

}  // namespace engine
