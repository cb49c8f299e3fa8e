#pragma once

#include "game/game_context.h"

// Every record of the game as at start-up, within one engine; its stores and instances stay.
// For table tests whose rows each want a fresh launch.
inline void ResetRecords(GameContext& game) { static_cast<GameRecords&>(game) = GameRecords{}; }
