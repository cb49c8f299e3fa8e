#pragma once

#include "content/menus/menu_builders.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class LeaderboardsManager;
class MenusManager;

// The leaderboards manager's object, under `parent`; its first child must be its screen, the
// leaderboards menu page, built next.
LeaderboardsManager& BuildLeaderboardsManager(engine::Scene& scene, engine::GameObject& parent);

// On the leaderboards page: the global and the friends list (the menu component's
// `leaderboardGlobal` and `leaderboardFriends`) with ten rows each, the board's icon, the error
// message and the user's id, all handed to `manager`.
void BuildLeaderboardLists(menu_builders::Page& page, MenusManager& menus, LeaderboardsManager& manager);

// Once the page is built: it becomes a screen of its own, drawn over the round and its figures
// on an opaque backdrop, as the screen the end-of-round menu gives way to.
void DrawAboveTheRound(menu_builders::Page& page);
