#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "online/callback_guard.h"
#include "online/eos_sdk_port.h"
#include "online/ul_leaderboard_api.h"

struct GameContext;

// The leaderboards on Epic Online Services: ready once the Epic component's connect login has
// succeeded (it asks every 2 s until then), answers from rank queries, and posts scores as the
// statistics the boards are made from. The maker's record is never asked for.
class ULLeaderboards_EOS final : public ULLeaderboardAPI {
public:
    static constexpr float kSignInPoll = 2.0f;

    ULLeaderboards_EOS(GameContext& game, EosSdkPort* port);

    EOS_HLeaderboards mLeaderboardInterface = 0;
    EOS_HStats mStatsInterface = 0;
    int mCount = 0;
    RequestType mRequestType = RequestType::MyScore;
    bool isInitialized = false;

    void Init(OnInitDelegate onInit, const std::any& extraRef) override;
    bool IsInitialized() override;
    std::string GetMyUserName() override;
    std::string GetMyUserId() override;
    void GetScore(LeaderboardType lType, RequestType request, OnScoresRetrievedDelegate scoreRetrieved,
                  int count) override;
    void UploadScore(LeaderboardType lType, int score) override;
    // `rawData` is an EOS_Leaderboards_LeaderboardRecord; its own display name is used.
    ScoreData CreateScoreData(const std::any& rawData, const std::string& userName) override;

    std::string GetEpicId() const;
    std::string GetProductId() const;
    std::optional<EOS_Leaderboards_LeaderboardRecord> GetRecordById(const std::string& id);
    // Indexes as the service counts them (up to 2^32 - 1); copies that fail are skipped.
    std::vector<EOS_Leaderboards_LeaderboardRecord> GetRecordsByIndex(int64_t start, int64_t end);
    static std::string GetStatName(LeaderboardType lType);

    void OnQueryLeaderboardRanksCompleteCallback(const EOS_Leaderboards_OnQueryLeaderboardRanksCompleteCallbackInfo& data);
    void OnIngestStatCompleteCallback(const EOS_Stats_IngestStatCompleteCallbackInfo& data);

private:
    // Resumes on the frame thread, as the routines of the Epic component it runs on do.
    engine::Routine WaitForSignIn(OnInitDelegate onInit, std::weak_ptr<const bool> alive);
    std::vector<EOS_Leaderboards_LeaderboardRecord> RecordsFor(RequestType request, int count);

    GameContext& game;
    EosSdkPort* port;
    CallbackGuard guard;
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};
