/*
 * Replaces a real leaderboard back end so that a test decides when and how it answers. Init and
 * GetScore record the call and keep the callback; the replies go out when the test calls SignIn or
 * Answer.
 */
#pragma once

#include <vector>

#include "online/ul_leaderboard_api.h"

// A back end the test answers by hand; it keeps what it was asked.
class ScriptedBackEnd final : public ULLeaderboardAPI {
public:
    struct Query {
        LeaderboardType board;
        RequestType request;
        int count;
    };
    struct Upload {
        LeaderboardType board;
        int score;
    };

    int inits = 0;
    bool ready = false;
    std::vector<Query> queries;
    std::vector<Upload> uploads;

    void Init(OnInitDelegate onInit, const std::any&) override {
        ++inits;
        mOnInit = std::move(onInit);
    }
    bool IsInitialized() override { return ready; }
    std::string GetMyUserName() override { return "mira"; }
    std::string GetMyUserId() override { return "77"; }
    void GetScore(LeaderboardType lType, RequestType request, OnScoresRetrievedDelegate scoreRetrieved,
                  int count) override {
        queries.push_back({lType, request, count});
        // Only the newest callback is kept: after two queries, Answer replies to the second.
        mScoreRetrieved = std::move(scoreRetrieved);
    }
    void UploadScore(LeaderboardType lType, int score) override { uploads.push_back({lType, score}); }
    ScoreData CreateScoreData(const std::any& rawData, const std::string&) override {
        // rawData must hold a ScoreData; any_cast throws on another type.
        return std::any_cast<ScoreData>(rawData);
    }

    void SignIn() {
        ready = true;
        if (mOnInit) mOnInit();
    }
    // Needs a callback from an earlier GetScore; unlike SignIn, it does not check for one.
    void Answer(bool success, const std::vector<ScoreData>& records) { mScoreRetrieved(success, records, ""); }
};

// `count` records ranked from 1, none of them the user's.
inline std::vector<ScoreData> Records(int count, int firstRank = 1) {
    std::vector<ScoreData> records;
    // Scores fall as ranks rise: Records(3, 5) gives ranks 5, 6, 7 with scores 1000, 999, 998.
    for (int i = 0; i < count; ++i) records.push_back({firstRank + i, "p", 1000 - i, false});
    return records;
}
