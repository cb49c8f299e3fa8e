#pragma once

#include "engine/core/object_handle.h"

namespace engine {
class Scene;
}
class GameplayManager;

inline constexpr const char* kLastRoundBeatTemplate = "Last Round Beat";
inline constexpr const char* kBestRoundBeatTemplate = "Best Round Beat";
inline constexpr const char* kFriendScoreTemplate = "Friend Score";
inline constexpr const char* kMakerScoreTemplate = "Maker Score";
// The round's figures and flashers, shown over play (screen-space, so the object stays at the
// root), and the last and best marks on the track with their beat effects, plus the friends' and
// the maker's mark templates, each wired into `round`. Returns the figures' object.
engine::ObjectHandle BuildRoundDisplay(engine::Scene& scene, GameplayManager& round);
