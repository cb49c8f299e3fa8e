#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"

// Helpers the harnesses share.
namespace fuzz {

// The input cut at each NUL byte, which no text the readers take holds on purpose.
inline std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(1);
    for (const char c : std::string_view(reinterpret_cast<const char*>(data), size)) {
        if (c == '\0') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// An empty folder of this process's own (parallel jobs each get theirs), in memory when it can
// be, and gone when the process ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& harness) : path(Base() / (harness + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path path;

private:
    static std::filesystem::path Base() {
        const std::filesystem::path shm = "/dev/shm";
        return std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    }
};

// Readers log what they refuse; a fuzzer run would drown in it.
inline void SilenceLog() { engine::Log::SetQuiet(true); }

}  // namespace fuzz
