#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

// The player-select page of the menus: left and right step through the unlocked characters
// and the choice is kept in the saved `currentPlayer`.
class PlayerSelectMenu : public GameComponent {
public:
    // Characters 0 to 12; character 0 needs no unlock.
    static constexpr int kLastCharacter = 12;

    // One display object per character, indexed by character number.
    std::vector<engine::ObjectHandle> playerSelectPlayers;
    // Template of the effect that pops when the shown character changes; it removes itself.
    std::string playerSelectChange;

    static bool Unlocked(const SavedData& save, int character);

    void PlayerSelectLeft();
    void PlayerSelectRight();
    void RefreshPlayerSelectMenu();

    // Runs the action of a pressed button of this page; false for a name that is not one of
    // them. Ignored while input is locked, as every button is.
    bool Press(std::string_view buttonName);

private:
    void Changed();
};
