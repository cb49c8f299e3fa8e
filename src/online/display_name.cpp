/*
 * Checks a display name's length, characters and edges in that order, reporting the first problem,
 * and folds ASCII case for comparing names.
 */
#include "online/display_name.h"

#include <algorithm>

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_';
}

}  // namespace

std::string DisplayName::Problem(std::string_view name) {
    if (name.size() < kShortest || name.size() > kLongest) {
        return "name must be " + std::to_string(kShortest) + " to " + std::to_string(kLongest) + " characters long";
    }
    if (!std::all_of(name.begin(), name.end(), IsNameCharacter)) {
        return "name may hold only letters, digits, spaces, '-' and '_'";
    }
    // Names that differ only in their edges would read alike on the board.
    if (name.front() == ' ' || name.back() == ' ') return "name may not begin or end with a space";
    return {};
}

// "Bob_1" and "BOB_1" both give "bob_1"; the name is not checked here.
std::string DisplayName::Key(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(), [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return key;
}
