#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the build records about itself: its number, set when the game is built.
struct BuildRecord {
    std::string BuildNumber = "1";
};

// The record packaged with the game; empty when the build packaged none.
std::optional<BuildRecord> LoadPackagedBuildRecord();

// The application's version, from the project's version in the build files.
std::string_view ApplicationVersion();

// "V", the version, ".", the build number: "V1.2.37" for version 1.2 and build 37.
std::string BuildLabelText(std::string_view version, const BuildRecord& record);
