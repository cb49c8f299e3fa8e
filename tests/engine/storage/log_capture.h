#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::test {

// Collects log lines for the life of the object instead of printing them.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](Log::Level, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace engine::test
