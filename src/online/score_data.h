#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

// One record of a board as a back end hands it over, in board units.
struct ScoreData {
    int32_t rank = 0;
    std::string name;
    int32_t score = 0;
    bool isLocalUser = false;

    // "Rank: 1 -- Name: mira -- Score: 500"
    std::string ToString() const;

    bool operator==(const ScoreData&) const = default;
};

void to_json(nlohmann::json& json, const ScoreData& record);
