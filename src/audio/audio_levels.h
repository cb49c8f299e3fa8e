#pragma once

#include "game/game_context.h"

// The saved volumes as this run hears them: a run started muted plays at 0 and leaves the saved
// settings as they are.
inline float SoundEffectLevel(const GameContext& game) { return game.muteSound ? 0.0f : game.save.soundVolume; }
inline float MusicLevel(const GameContext& game) { return game.muteMusic ? 0.0f : game.save.musicVolume; }
