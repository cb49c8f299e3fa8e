#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "online/leaderboard_type.h"

inline constexpr int kAchievementCount = 20;

// A broken configuration file; the message names the file and the field.
class OnlineConfigurationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The Epic Online Services environments, by their index in the configured list.
enum class Enviro : int32_t { Dev = 0, Stage = 1, Live = 2 };

struct EnviroIds {
    Enviro environment = Enviro::Dev;
    std::string sandbox;
    std::string deployment;
};

// The configured values of the online services, from one checked file of the build
// ("data/online.json"). Nothing secret is ever kept here: the Epic client secret and the
// developer credential come from the environment.
struct OnlineConfiguration {
    static constexpr const char* kFileName = "online.json";

    struct Maker {
        std::string name;
        // Google Play player id: decimal digits.
        std::string googlePlayId;
        uint64_t steamId = 0;
        // The maker's record on the survival board, in board units.
        int32_t referenceScore = 0;
    };
    struct Epic {
        std::string productName;
        std::string productVersion;
        std::string productId;
        std::string clientId;
        // One entry per environment, at the index of its Enviro value.
        std::vector<EnviroIds> environments;
        Enviro currentEnvironment = Enviro::Live;
        // Sign in through the local developer-authentication tool at this address.
        bool developerLogin = false;
        std::string developerToolAddress;
    };

    std::array<std::string, kLeaderboardCount> googlePlayLeaderboards;
    std::array<std::string, kAchievementCount> googlePlayAchievements;
    Maker maker;
    // The maker's mark on the survival track, in board units.
    int32_t manualOrvoScore = 0;
    uint32_t steamAppId = 0;
    Epic epic;

    // Throws OnlineConfigurationError on anything missing, unknown or out of range.
    static OnlineConfiguration Parse(std::string_view text, const std::string& fileName);
    static OnlineConfiguration Load(const std::filesystem::path& file);
    // The installed file next to the executable, else the source tree's.
    static std::filesystem::path Find(const std::filesystem::path& executablePath);
};
