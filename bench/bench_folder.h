#pragma once

#include <filesystem>
#include <system_error>

#include "engine/storage/background_writer.h"

// A benchmark's data folder goes once the saves on their way into it are written: removing it
// under the background writer fails on the writer's temporary file.
inline void RemoveOnceWritten(const std::filesystem::path& folder) {
    engine::BackgroundWriter::Shared().WaitForPendingWrites();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
