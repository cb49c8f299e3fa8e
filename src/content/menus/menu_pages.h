#pragma once

struct LevelData;
struct MenuSceneParts;
class MenusManager;

// Puts the player select, challenge and options page components beside the menu component and
// gives them their parts of the scene; pointer presses try those pages' buttons first.
void WireMenuPages(MenusManager& menus, MenuSceneParts& parts, const LevelData& levels);
