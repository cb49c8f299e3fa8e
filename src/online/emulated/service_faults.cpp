/*
 * Turns text settings into the faults that the emulated services ask about. Operation names are
 * checked against a fixed table, so a mistyped one is reported instead of silently never matching.
 * An accepted setting changes the struct at once, and a refused one leaves it as it was.
 */
#include "online/emulated/service_faults.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view kOperations[] = {
    // Google Play Games services (ReportProgress also for the iOS achievement service).
    "Authenticate", "Leaderboard.LoadScores", "LoadScores", "LoadUsers", "ReportScore", "ReportProgress",
    // Steam: start-up, then the calls and the answers of the user's statistics.
    "Packsize", "DllCheck", "SteamClientLibrary", "SteamAPI_Init", "FindOrCreateLeaderboard",
    "FindOrCreateLeaderboard.NotFound", "DownloadLeaderboardEntries", "UploadLeaderboardScore", "RequestCurrentStats",
    "UserStatsReceived", "StoreStats", "UserStatsStored.InvalidParam", "UserStatsStored.Fail", "ResetAllStats",
    // Epic Online Services.
    "EOS_Initialize", "EOS_Platform_Create", "EOS_Auth_Login", "EOS_Auth_CopyIdToken", "EOS_Connect_Login",
    "EOS_Connect_CreateUser", "EOS_UserInfo_QueryUserInfo", "EOS_Friends_QueryFriends",
    "EOS_Connect_QueryExternalAccountMappings", "EOS_Stats_IngestStat", "EOS_Leaderboards_QueryLeaderboardRanks",
};

// Longer than any wait the game would sit through, short enough to stay a number of seconds.
constexpr double kLongestDelay = 3600.0;

std::string OperationList() {
    std::string list;
    for (const std::string_view name : kOperations) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

}  // namespace

std::span<const std::string_view> ServiceFaults::Operations() { return kOperations; }

std::string ServiceFaults::Apply(std::string_view text) {
    const std::size_t equals = text.find('=');
    const std::string_view kind = text.substr(0, equals);
    // Without an equals sign the whole text is the kind and the value is empty, which both kinds
    // refuse. The separate case matters because npos + 1 wraps to 0 and would make the whole text
    // the value.
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
    if (kind == "delay") {
        double seconds = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // Parsing stops at the first character that is no part of a number, so "0.5s" reads as 0.5
        // but is refused because `end` falls short. The finite check is needed for "nan", which
        // passes both range comparisons.
        if (value.empty() || error != std::errc{} || end != value.data() + value.size() || !std::isfinite(seconds) ||
            seconds < 0 || seconds > kLongestDelay) {
            return "delay=SECONDS needs a number of seconds from 0 to 3600, not '" + std::string(value) + "'";
        }
        delaySeconds = seconds;
        return {};
    }
    if (kind == "fail") {
        if (std::ranges::find(kOperations, value) == std::end(kOperations)) {
            return "fail=OPERATION needs one of " + OperationList() + ", not '" + std::string(value) + "'";
        }
        // Failures add up over several calls, while a later delay replaces the earlier one.
        failing.emplace(value);
        return {};
    }
    return std::string(text).insert(0, 1, '\'') + "' is neither delay=SECONDS nor fail=OPERATION";
}
