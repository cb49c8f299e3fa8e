#pragma once

#include <string>

namespace engine {

enum class LoadOutcome {
    Loaded,               // the file was read as it is
    Missing,              // there is no file yet: the first launch
    RecoveredFromBackup,  // the file was unreadable, kept aside, and its backup loaded instead
    StartedEmpty,         // neither the file nor a backup could be read; values start at their defaults
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Missing;
    std::string message;  // what happened, already logged; empty when the file loaded as it is
};

}  // namespace engine
