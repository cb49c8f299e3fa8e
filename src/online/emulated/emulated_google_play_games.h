#pragma once

#include <string>

#include "online/emulated/board_store.h"
#include "online/emulated/emulated_service.h"
#include "online/google_play_games_port.h"

// Google Play Games services as the game meets them, over the board store: sign-in of the local
// profile, page and single-user score loads, profiles, score reports and achievement unlocks.
// Answers wait for the platform's callback dispatch. The client keeps the unlocks it is given
// and confirms them at once; they reach the store on the worker.
class EmulatedGooglePlayGames final : public GooglePlayGamesPort, private EmulatedService {
public:
    static constexpr double kLatency = 0.25;

    EmulatedGooglePlayGames(StoreWorker& worker, const ServiceFaults& faults, ServiceClock clock,
                            std::string localName);

    void Activate() override { activated = true; }
    void Authenticate(std::function<void(bool success)> completed) override;
    bool IsAuthenticated() const override { return authenticated; }
    std::string LocalUserName() const override { return local.name; }
    std::string LocalUserId() const override { return local.googlePlayId; }

    std::shared_ptr<GooglePlayLeaderboard> CreateLeaderboard() override;
    void LoadScores(const std::string& boardId, GooglePlayStart start, int rowCount, GooglePlayCollection collection,
                    GooglePlayTimeScope timeScope,
                    std::function<void(const std::vector<GooglePlayScore>& page)> completed) override;
    void LoadUsers(const std::vector<std::string>& userIds,
                   std::function<void(const std::vector<GooglePlayProfile>& profiles)> completed) override;
    void ReportScore(int64_t score, const std::string& boardId) override;
    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool success)> completed) override;
    void DispatchCallbacks() override { DeliverAnswers(); }

private:
    class Leaderboard;

    std::string localName;
    bool activated = false;
    bool authenticated = false;
    StoredPlayer local;
};
