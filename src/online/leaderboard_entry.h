#pragma once

#include "engine/core/object_handle.h"
#include "game/game_component.h"
#include "online/score_data.h"

namespace engine {
class TextLabel;
}

// One row of the leaderboard screen: rank, name and score, and the mark of the user's own row.
class LeaderboardEntry : public GameComponent {
public:
    engine::ComponentRef<engine::TextLabel> mRank, mUser, mScore;
    engine::ObjectHandle mHighlight;

    // Fills the row and shows it; a survival score reads as the display shows it, a time in
    // seconds with two decimals.
    void SetData(const ScoreData& scoreData);
    void TurnOff();
};
