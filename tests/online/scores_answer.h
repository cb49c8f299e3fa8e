#pragma once

#include <string>
#include <vector>

#include "online/ul_leaderboard_api.h"

// What a back end answered a score query with, and how often.
struct ScoresAnswer {
    int calls = 0;
    bool success = false;
    std::vector<ScoreData> records;
    std::string error;

    std::vector<int> Ranks() const {
        std::vector<int> ranks;
        for (const ScoreData& record : records) ranks.push_back(record.rank);
        return ranks;
    }
};

// A callback that keeps the answer in `answer`.
inline OnScoresRetrievedDelegate Into(ScoresAnswer& answer) {
    return [&answer](bool success, const std::vector<ScoreData>& records, const std::string& error) {
        ++answer.calls;
        answer.success = success;
        answer.records = records;
        answer.error = error;
    };
}
