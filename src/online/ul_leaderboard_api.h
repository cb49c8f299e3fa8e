#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "online/leaderboard_type.h"
#include "online/score_data.h"

// Called once the back end is signed in and ready.
using OnInitDelegate = std::function<void()>;
// The answer of a score query; the records may be empty when `success` is false.
using OnScoresRetrievedDelegate =
    std::function<void(bool success, const std::vector<ScoreData>& scoreData, const std::string& errorMsg)>;

// What the game asks of an online leaderboard service; one implementation per service. Every
// call returns at once, answers come later on the frame thread through the service's own pump,
// and no service failure ever reaches the caller as more than a failed answer.
class ULLeaderboardAPI {
public:
    ULLeaderboardAPI() = default;
    ULLeaderboardAPI(const ULLeaderboardAPI&) = delete;
    ULLeaderboardAPI& operator=(const ULLeaderboardAPI&) = delete;
    virtual ~ULLeaderboardAPI() = default;

    // The destination of the latest GetScore: a newer request takes over an older one's answer.
    OnScoresRetrievedDelegate mScoreRetrieved;
    OnInitDelegate mOnInit;
    bool mDoesHaveFriendsListAccess = false;
    // The service's identifier of each board, by LeaderboardType; filled by Init.
    std::array<std::string, kLeaderboardCount> mLeaderboardNames;

    // Starts the sign-in; `onInit` is called once when ready, never when the sign-in fails.
    virtual void Init(OnInitDelegate onInit, const std::any& extraRef) = 0;
    virtual bool IsInitialized() = 0;
    virtual std::string GetMyUserName() = 0;
    virtual std::string GetMyUserId() = 0;
    virtual void GetScore(LeaderboardType lType, RequestType request, OnScoresRetrievedDelegate scoreRetrieved,
                          int count) = 0;
    virtual void UploadScore(LeaderboardType lType, int score) = 0;
    // One record in the service's own form (each back end knows its type) as a ScoreData.
    virtual ScoreData CreateScoreData(const std::any& rawData, const std::string& userName) = 0;
};
