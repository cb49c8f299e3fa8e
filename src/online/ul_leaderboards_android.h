#pragma once

#include <memory>
#include <string>
#include <vector>

#include "online/callback_guard.h"
#include "online/google_play_games_port.h"
#include "online/online_configuration.h"
#include "online/ul_leaderboard_api.h"

// The leaderboards on Google Play Games services. Its Init also makes them the platform's
// social service, which the achievement reports go through. With no Google Play on the device
// (`port` empty) it never signs in.
class ULLeaderboards_Android final : public ULLeaderboardAPI {
public:
    ULLeaderboards_Android(GooglePlayGamesPort* port, const OnlineConfiguration& configuration);

    // The leaderboard object of the latest single-user query (MyScore, OrvoScore).
    std::shared_ptr<GooglePlayLeaderboard> mUserLeaderboard;

    void Init(OnInitDelegate onInit, const std::any& extraRef) override;
    bool IsInitialized() override;
    std::string GetMyUserName() override;
    std::string GetMyUserId() override;
    void GetScore(LeaderboardType lType, RequestType request, OnScoresRetrievedDelegate scoreRetrieved,
                  int count) override;
    void UploadScore(LeaderboardType lType, int score) override;
    // `rawData` is a GooglePlayScore.
    ScoreData CreateScoreData(const std::any& rawData, const std::string& userName) override;

    void ProcessAuthentication(bool status);
    void OnDownloadedScores_Android(const std::vector<GooglePlayScore>& data);
    static const GooglePlayProfile* FindUser(const std::vector<GooglePlayProfile>& users, const std::string& id);
    void OnDownloadUserScores(bool isMyUser, bool ok);

private:
    void LoadUserScore(const std::string& boardId, const std::string& userId, bool isMyUser);
    void LoadPage(const std::string& boardId, GooglePlayStart start, int count, GooglePlayCollection collection);
    void Answer(bool success, const std::vector<ScoreData>& records);

    GooglePlayGamesPort* port;
    const OnlineConfiguration& configuration;
    CallbackGuard guard;
};
