/*
 * Turns a board record into a readable line and into a JSON object whose keys match its field
 * names.
 */
#include "online/score_data.h"

#include <nlohmann/json.hpp>

std::string ScoreData::ToString() const {
    return "Rank: " + std::to_string(rank) + " -- Name: " + name + " -- Score: " + std::to_string(score);
}

void to_json(nlohmann::json& json, const ScoreData& record) {
    json = {{"rank", record.rank}, {"name", record.name}, {"score", record.score}, {"isLocalUser", record.isLocalUser}};
}
