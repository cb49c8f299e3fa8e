#pragma once

#include <filesystem>
#include <string>

#include "engine/storage/storage_result.h"

namespace engine {

// The per-user folder that holds every stored file of the game.
class DataFolder {
public:
    // Picks, in order: the explicit override (empty = none), $FWUMP_DATA_DIR,
    // $XDG_DATA_HOME/fwump, $HOME/.local/share/fwump. Does not touch the disk.
    static Result<std::filesystem::path> Resolve(const std::filesystem::path& overrideFolder = {});

    // Resolve, then create the folder (and its parents) if needed.
    static Result<std::filesystem::path> ResolveAndCreate(const std::filesystem::path& overrideFolder = {});
};

}  // namespace engine
