#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "content/levels/level_loader.h"

namespace fuzz {

// The level harnesses' input, cut at its NUL bytes: track.json, then any number of other files of
// the folder, each as its path, a line break and its text.
class FuzzedLevelFiles {
public:
    explicit FuzzedLevelFiles(const std::vector<std::string>& parts) {
        files.emplace(kTrackFileName, parts[0]);
        for (size_t i = 1; i < parts.size(); ++i) {
            const size_t pathEnd = std::min(parts[i].find('\n'), parts[i].size());
            files.emplace(parts[i].substr(0, pathEnd), parts[i].substr(std::min(pathEnd + 1, parts[i].size())));
        }
    }

    LevelFileSource Source() const {
        return [this](const std::filesystem::path& relative, size_t) -> LevelFileText {
            const auto file = files.find(relative);
            if (file == files.end()) return {{}, "missing file"};
            return {file->second, {}};
        };
    }

private:
    std::map<std::filesystem::path, std::string> files;
};

}  // namespace fuzz
