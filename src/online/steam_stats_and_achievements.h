#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/game_component.h"
#include "online/callback_guard.h"
#include "online/steamworks_port.h"

class SteamStatsAndAchievements;

// A Steam achievement and the test that earns it.
struct Achievement_t {
    Achievement_t(std::string id, std::string name, std::string description,
                  std::function<bool(const SteamStatsAndAchievements&)> test)
        : m_strAchievementID(std::move(id)),
          m_strName(std::move(name)),
          m_strDescription(std::move(description)),
          EvaluateAchievement(std::move(test)) {}

    std::string m_strAchievementID;
    std::string m_strName;
    std::string m_strDescription;
    bool m_bAchieved = false;
    std::function<bool(const SteamStatsAndAchievements&)> EvaluateAchievement;
};

// Keeps the Steam user's statistics loaded, sets the achievements whose tests pass, and stores
// them; a refused request or store is tried again on the next frame. No Steam achievement is
// listed by the game itself.
class SteamStatsAndAchievements : public GameComponent {
public:
    std::vector<Achievement_t> m_Achievements;
    int m_nTotalNumWins = 0;
    float m_flTotalFeetTraveled = 0;
    uint64_t m_GameID = 0;
    bool m_bRequestedStats = false;
    bool m_bStatsValid = false;
    bool m_bStoreStats = false;

    void Init();
    void Update() override;
    void UnlockAchievement(const std::string& achievementId);
    void ResetAllStatsAndAchievements();
    void OnUserStatsReceived(const UserStatsReceived_t& pCallback);
    void OnUserStatsStored(const UserStatsStored_t& pCallback);

private:
    bool SteamStarted();
    SteamworksPort& Port();
    void SetAchieved(Achievement_t& achievement);

    CallbackGuard guard;
};
