#pragma once

#include <span>
#include <vector>

#include "ui/menu_page.h"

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

// How Up and Down move through each page, by the platform flags and round mode of now.
class MenuNavigation {
public:
    // Null where the selection does not move.
    static const SelectionCycle* CycleFor(const GameContext& game, NavigatedMenu menu);
    // The main menu's Back only quits where the menu has a Quit entry.
    static bool BackHandled(const MenuState& menu, const MenuPage& page);
};
