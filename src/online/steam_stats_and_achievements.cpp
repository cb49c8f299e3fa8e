/*
 * Loads the user's achievement states from Steam, marks newly earned ones and stores them. Three
 * flags carry the state between frames: Update asks for the statistics until a request is
 * accepted, waits until OnUserStatsReceived marks them valid, then runs the tests and stores while
 * a store is due. Init has to come first, since it registers the callbacks and records the game id
 * that answers are matched against.
 */
#include "online/steam_stats_and_achievements.h"

#include <algorithm>

#include "engine/core/log.h"
#include "online/steam_manager.h"

bool SteamStatsAndAchievements::SteamStarted() { return SteamManager::Initialized(game()); }

SteamworksPort& SteamStatsAndAchievements::Port() { return *SteamManager::Instance(game()).Port(); }

void SteamStatsAndAchievements::Init() {
    if (!SteamStarted()) return;
    SteamworksPort& port = Port();
    // The game id of an app is its app id.
    m_GameID = port.GetAppID();
    port.RegisterCallback(std::function<void(const UserStatsReceived_t&)>(
        guard.Guard([this](const UserStatsReceived_t& received) { OnUserStatsReceived(received); })));
    port.RegisterCallback(std::function<void(const UserStatsStored_t&)>(
        guard.Guard([this](const UserStatsStored_t& stored) { OnUserStatsStored(stored); })));
    m_bRequestedStats = false;
    m_bStatsValid = false;
}

void SteamStatsAndAchievements::Update() {
    if (!SteamStarted()) return;
    // True only means that Steam accepted the request; the values are usable once the callback
    // sets m_bStatsValid.
    if (!m_bRequestedStats) m_bRequestedStats = Port().RequestCurrentStats();
    if (!m_bStatsValid) return;
    for (Achievement_t& achievement : m_Achievements) {
        // An entry without a test is passed over here and can still be earned through
        // UnlockAchievement.
        if (achievement.m_bAchieved || !achievement.EvaluateAchievement) continue;
        if (achievement.EvaluateAchievement(*this)) SetAchieved(achievement);
    }
    // Stays set while Steam refuses, so the store is tried again next frame.
    if (m_bStoreStats) m_bStoreStats = !Port().StoreStats();
}

void SteamStatsAndAchievements::SetAchieved(Achievement_t& achievement) {
    // Marked at once so that the next Update does not test it again. Several achievements earned
    // in one frame share a single StoreStats call.
    achievement.m_bAchieved = true;
    Port().SetAchievement(achievement.m_strAchievementID);
    m_bStoreStats = true;
}

void SteamStatsAndAchievements::UnlockAchievement(const std::string& achievementId) {
    if (!SteamStarted()) return;
    const auto found = std::ranges::find(m_Achievements, achievementId, &Achievement_t::m_strAchievementID);
    // An unknown id or one already achieved is ignored, so repeated unlocks cause no further
    // store.
    if (found != m_Achievements.end() && !found->m_bAchieved) SetAchieved(*found);
}

// Asked again on the next frame.
void SteamStatsAndAchievements::ResetAllStatsAndAchievements() {
    // The argument makes Steam clear the achievements as well as the statistics.
    Port().ResetAllStats(true);
    m_bRequestedStats = false;
    m_bStatsValid = false;
}

void SteamStatsAndAchievements::OnUserStatsReceived(const UserStatsReceived_t& pCallback) {
    // Steam can deliver answers that belong to other games, so those with a different id are
    // dropped.
    if (pCallback.m_nGameID != m_GameID) return;
    if (pCallback.m_eResult != k_EResultOK) {
        engine::Log::Info("RequestStats - failed, " + EResultName(pCallback.m_eResult));
        return;
    }
    for (Achievement_t& achievement : m_Achievements) {
        // The call also writes the achieved state into the entry, replacing what was held locally.
        if (Port().GetAchievement(achievement.m_strAchievementID, achievement.m_bAchieved)) {
            achievement.m_strName = Port().GetAchievementDisplayAttribute(achievement.m_strAchievementID, "name");
            achievement.m_strDescription = Port().GetAchievementDisplayAttribute(achievement.m_strAchievementID, "desc");
        } else {
            engine::Log::Warning("SteamUserStats.GetAchievement failed for Achievement " + achievement.m_strAchievementID +
                                 "\nIs it registered in the Steam Partner site?");
        }
    }
    m_bStatsValid = true;
}

// A validation failure means some values were refused: the achieved states are read back.
void SteamStatsAndAchievements::OnUserStatsStored(const UserStatsStored_t& pCallback) {
    if (pCallback.m_nGameID != m_GameID || pCallback.m_eResult == k_EResultOK) return;
    if (pCallback.m_eResult == k_EResultInvalidParam) {
        engine::Log::Warning("StoreStats - some failed to validate");
        // A made-up successful answer reuses the reading loop above; it carries this game's id to
        // pass the check there.
        OnUserStatsReceived({m_GameID, k_EResultOK, 0});
        return;
    }
    engine::Log::Warning("StoreStats - failed, " + EResultName(pCallback.m_eResult));
}
