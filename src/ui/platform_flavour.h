#pragma once

#include <optional>
#include <span>
#include <string_view>

// Which build of the game this run plays: one binary walks every platform's path.
enum class PlatformFlavour { Desktop, DesktopEpic, Android, AndroidTv, Ios, Console };

// The command-line spelling: "desktop", "desktop-epic", "android", "android-tv", "ios", "console".
std::string_view PlatformFlavourName(PlatformFlavour flavour);
std::optional<PlatformFlavour> ParsePlatformFlavour(std::string_view name);
std::span<const PlatformFlavour> AllPlatformFlavours();

