#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/background_writer.h"

// A data folder of the benchmark's own, named after this process so that benchmarks of other
// builds running at the same time keep out of it, and removed once nothing is on its way into it.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~BenchFolder() {
        engine::BackgroundWriter::Shared().WaitForPendingWrites();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path path;
};
