#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/object_handle.h"

class MenusManager;
struct MenuState;

using MenuAction = void (MenusManager::*)();

// The menus driven by keys and gamepad, in the order their signals are handled.
enum class NavigatedMenu {
    Main,
    EndOfRound,
    Leaderboards,
    Credits,
    Thanks,
    Pause,
    Options,
    Video,
    Controls,
    Challenges,
    PlayerSelect,
};

// Who may use a menu's signals: the lock gate needs input unlocked, the round gate no round
// running; the controls menu also waits while the custom binding waits for an input.
enum class NavigationGate { Lock, LockAndNoRound, ThanksMenu, PauseMenu, NotWhileBinding };

// Small pictures standing where the word table has no word.
enum class MenuIcon { None, People, Heart, Shield, Globe, Dots, Pause, Check, Lock, Cross };

// How the scene draws an entry: a button (small, regular or wide), or a row of parts of its own
// that is selected but not pressed.
enum class EntryShape { Button, SmallButton, WideButton, Row };

struct EntryLook {
    EntryShape shape = EntryShape::Button;
    MenuIcon icon = MenuIcon::None;
    // Its action starts no transition, so its highlight flashes on request instead.
    bool special = false;
    // Room kept free at the right end for a control of the entry's own.
    float rightSpace = 0.0f;
};

// One entry of a menu page. Its number is what the page's selection holds while it is selected.
struct MenuEntry {
    float number;
    // The object's name; pressing a button fires the action of that name.
    const char* name;
    // The word on it; null for a picture alone.
    const char* labelKey = nullptr;
    // Null where the page's own component answers the name (its values and arrows).
    MenuAction action = nullptr;
    // Confirm on the selected entry fires its name; rows of values take only Left and Right.
    bool confirms = true;
    // The buttons Left and Right fire while it is selected; hovering them selects it too.
    const char* left = nullptr;
    const char* right = nullptr;
    EntryLook look = {};
    // What Left and Right fire where the page's own component does not answer them.
    MenuAction leftAction = nullptr;
    MenuAction rightAction = nullptr;

    // The action pressing `buttonName` fires: the entry's own or a side's; null when none is given.
    MenuAction ActionNamed(std::string_view buttonName) const;
};

// A menu page, described once: its screen, its selection, its entries in the order they stand,
// who may use its signals, whether it takes Left and Right on every entry, and the entry Back
// selects and fires (none: Back is not this page's).
struct MenuPage {
    NavigatedMenu kind;
    engine::ObjectHandle MenusManager::*menu;
    float MenuState::*selection;
    std::vector<MenuEntry> entries;
    NavigationGate gate;
    bool takesSides;
    std::optional<float> backEntry;

    const MenuEntry* EntryNumbered(float number) const;
    const MenuEntry* EntryNamed(std::string_view name) const;
};

// The page of that kind; null where the pages have none.
const MenuPage* FindPage(std::span<const MenuPage> pages, NavigatedMenu kind);

// Hovering `buttonName` selects, on every page, the entry of that name or with that side button,
// so the keyboard highlight follows the pointer. Every page's Back bears one name, so hovering it
// selects Back in all of them at once.
void ApplyHover(std::span<const MenuPage> pages, MenuState& menu, std::string_view buttonName);
