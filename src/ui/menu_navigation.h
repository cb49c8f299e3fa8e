#pragma once

#include <span>
#include <vector>

#include "engine/core/object_handle.h"

class MenusManager;
struct GameContext;
struct MenuState;

// One rule of moving a selection: where `when` holds for the current entry, go to `to`.
struct SelectionJump {
    enum class When { AtMost, Equals, AtLeast, Always };
    When when;
    float at;
    float to;

    bool Matches(float selected) const;
};

// Up or Down through a menu: the first matching jump, else a plain step of `delta`.
struct SelectionStep {
    std::vector<SelectionJump> jumps;
    float delta = 0;

    float From(float selected) const;
};

struct SelectionCycle {
    SelectionStep up;
    SelectionStep down;
};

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
// running.
enum class NavigationGate { Lock, LockAndNoRound, ThanksMenu, PauseMenu };

// One selectable entry: its button (whose first child is its highlight) and the buttons whose
// actions Confirm, Left and Right fire; null where the signal does nothing there.
struct NavigatedEntry {
    float number;
    engine::ObjectHandle MenusManager::*button;
    const char* confirm;
    const char* left = nullptr;
    const char* right = nullptr;
};

struct NavigatedPage {
    NavigatedMenu kind;
    engine::ObjectHandle MenusManager::*menu;
    float MenuState::*selection;
    std::vector<NavigatedEntry> entries;
    NavigationGate gate;
    // Left and Right are taken on every entry, acting only where the entry names a button.
    bool takesSides;
    // Back and B select this entry and fire its button; no button: not handled here.
    float backEntry;
    const char* backButton;
};

class MenuNavigation {
public:
    // For the platform flags and round mode of now; null where the selection does not move.
    static const SelectionCycle* CycleFor(const GameContext& game, NavigatedMenu menu);
    static std::span<const NavigatedPage> Pages();
    // The main menu's Back only quits where the menu has a Quit entry.
    static bool BackHandled(const MenuState& menu, const NavigatedPage& page);
};
