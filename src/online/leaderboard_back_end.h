#pragma once

#include <memory>

#include "online/ul_leaderboard_api.h"

struct OnlineServices;

// The back end the flavour's online services call for; none without online services.
std::unique_ptr<ULLeaderboardAPI> MakeLeaderboardBackEnd(OnlineServices* online);
