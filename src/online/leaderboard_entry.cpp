#include "online/leaderboard_entry.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "online/leaderboards_manager.h"

namespace {

// "F0" or "F2": fixed decimals with a point, whatever the locale.
std::string Fixed(float value, int decimals) {
    char buffer[48];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, written.ptr);
}

}  // namespace

// The name is shown as the text it is: nothing in a label is markup.
void LeaderboardEntry::SetData(const ScoreData& scoreData) {
    engine::SetText(mRank, std::to_string(scoreData.rank));
    const LeaderboardsManager* manager = game().leaderboardsManager;
    const float shown = manager ? manager->ReadScore(scoreData.score) : static_cast<float>(scoreData.score);
    engine::SetText(mScore, Fixed(shown, game().menu.playingSurvival ? 0 : 2));
    engine::SetText(mUser, scoreData.name);
    gameObject().SetActive(true);
    engine::SetShown(mHighlight, scoreData.isLocalUser);
}

void LeaderboardEntry::TurnOff() { gameObject().SetActive(false); }
