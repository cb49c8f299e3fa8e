/*
 * Turns a platform flavour into its command-line spelling and back, through two parallel arrays
 * that share one index.
 */
#include "ui/platform_flavour.h"

#include <array>

namespace {

constexpr std::array kFlavours = {
    PlatformFlavour::Desktop, PlatformFlavour::DesktopEpic, PlatformFlavour::Android,
    PlatformFlavour::AndroidTv, PlatformFlavour::Ios, PlatformFlavour::Console,
};

// Entry i spells kFlavours[i], and PlatformFlavourName indexes this list by enum value, so the
// enum, kFlavours and kNames must keep the same order.
constexpr std::array<std::string_view, kFlavours.size()> kNames = {
    "desktop", "desktop-epic", "android", "android-tv", "ios", "console",
};

}  // namespace

std::string_view PlatformFlavourName(PlatformFlavour flavour) { return kNames[static_cast<std::size_t>(flavour)]; }

std::optional<PlatformFlavour> ParsePlatformFlavour(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return kFlavours[i];
    }
    return std::nullopt;
}

std::span<const PlatformFlavour> AllPlatformFlavours() { return kFlavours; }

