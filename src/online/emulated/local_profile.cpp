/*
 * Finds a display name by trying sources in turn and putting each through the same cleaning. A
 * setting that cleans down to nothing falls through to the account name, and that to a fixed word.
 */
#include "online/emulated/local_profile.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr std::size_t kLongestName = 32;

std::string SystemUserName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

}  // namespace

std::string CleanDisplayName(const std::string& wanted) {
    std::string name;
    for (const char c : wanted) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) name += c;
    }
    if (name.size() > kLongestName) {
        // The byte at the cut is the first one dropped, so the cut moves back while that byte
        // continues a character. With a three-byte character at bytes 30 to 32 the name ends at 30
        // bytes.
        std::size_t cut = kLongestName;
        while (cut > 0 && IsContinuationByte(name[cut])) --cut;
        name.resize(cut);
    }
    const bool blank = name.find_first_not_of(' ') == std::string::npos;
    return blank ? std::string() : name;
}

std::string LocalPlayerName() {
    if (const char* setting = std::getenv("FWUMP_PLAYER_NAME")) {
        if (std::string name = CleanDisplayName(setting); !name.empty()) return name;
    }
    if (std::string name = CleanDisplayName(SystemUserName()); !name.empty()) return name;
    return "Player";
}
