#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object_handle.h"
#include "engine/core/routine.h"
#include "game/game_component.h"
#include "online/ul_leaderboard_api.h"

namespace engine {
class TextLabel;
}
class LeaderboardEntry;

// The one way the game uses its online leaderboards: signs in through the flavour's back end,
// posts each round's best, fetches the list of the leaderboard screen and fills its rows,
// answers the round's request for friends' scores, and sets the maker's score for the track
// mark. The leaderboard screen is the first child of its object.
class LeaderboardsManager : public GameComponent {
public:
    using Row = engine::ComponentRef<LeaderboardEntry>;

    std::unique_ptr<ULLeaderboardAPI> mLeaderboardAPI;
    float timeout = 10;
    // Board units of the survival board.
    int manualOrvoScore = 6969;
    engine::ObjectHandle errorScreen;
    bool hasRetriedInit = false;
    std::vector<Row> globalEntries;
    std::vector<Row> friendEntries;
    bool fetchingData = false;
    bool activateLeaderboards = false;
    std::vector<ScoreData> friendsScores;
    OnScoresRetrievedDelegate mFriendScoresRetrieved;
    engine::ComponentRef<engine::TextLabel> userIdText;
    bool hasStartInitialization = false;
    std::vector<ScoreData> globalScoreData;
    // Friends' scores are asked for at most this often, in seconds, unless a new best asks sooner.
    float updateFriendsCooldown = 600;
    // Unscaled time of the last friends query; -1 before the first.
    float lastSavedTime = -1;

    void Awake() override;
    void OnDestroy() override;

    void InitializeLeaderboards();
    void OnInit();
    std::string GetMyUserName();
    bool GetScores();
    LeaderboardType GetCurrentMode() const;
    bool WriteScore(int& score) const;
    float ReadScore(int score) const;
    void UpdateLeaderboards();
    void GetFriendsScores(bool ignoreTimer, OnScoresRetrievedDelegate onScoreRetrieved);

    void OnGlobalScoresRetrieved(bool success, const std::vector<ScoreData>& scoreData, const std::string& errorMsg);
    void OnFriendsScoresRetrieved(bool success, const std::vector<ScoreData>& scoreData, const std::string& errorMsg);
    void OnRetrievedFriendScores(bool success, const std::vector<ScoreData>& scoreData, const std::string& errorMsg);
    void ProcessScores();
    std::vector<ScoreData> GetFriendScoresAroundUser() const;
    void OnLeaderboadGetFailed();
    void StartDataTimeout();
    engine::Routine FetchDataTimeout();

    void ActivateLeaderboards();
    void OnExitLeaderboardScreen();

    // What the rows show, for the state dump.
    nlohmann::json DumpScreen() const;

private:
    bool IsReady() const;
    void HideRows();
    engine::GameObject* Screen() const;
    void AskForFriends();
};
