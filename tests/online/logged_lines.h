/*
 * Captures log output for assertions: while the object lives, the log's sink appends to its
 * vector, and its destructor installs an empty sink without restoring an earlier one.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

// The log's lines while it lives, kept instead of printed.
class LoggedLines {
public:
    LoggedLines() {
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    }
    ~LoggedLines() { engine::Log::SetSink({}); }
    // The sink holds this object's address; a copy would receive no lines, and its destructor
    // would cut off the original.
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    bool Has(const std::string& part) const {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }
    int Count(const std::string& part) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    std::vector<std::string> lines;
};
