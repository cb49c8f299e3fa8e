#pragma once

#include <memory>

#include "online/ul_leaderboard_api.h"

struct GameContext;

// The back end the game's online services call for; none without online services.
std::unique_ptr<ULLeaderboardAPI> MakeLeaderboardBackEnd(GameContext& game);
