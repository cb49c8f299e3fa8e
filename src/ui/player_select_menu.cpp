#include "ui/player_select_menu.h"

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "save/save_manager.h"
#include "ui/arrow_highlight.h"
#include "ui/menus_manager.h"

namespace {

using S = SaveManager;

constexpr std::array<int*, PlayerSelectMenu::kLastCharacter> kUnlockFlags = {
    &S::player_01, &S::player_02, &S::player_03, &S::player_04, &S::player_05, &S::player_06,
    &S::player_07, &S::player_08, &S::player_09, &S::player_10, &S::player_11, &S::player_12,
};

const glm::vec3 kChangeEffectPosition{0.0f, 1.11f, 0.0f};

// A stored number no character has would step away for ever; it starts over from character 0.
int& KnownCurrentPlayer() {
    int& current = S::currentPlayer;
    if (current < 0 || current > PlayerSelectMenu::kLastCharacter) {
        engine::Log::Warning("currentPlayer " + std::to_string(current) + " is no character; stepping from 0");
        current = 0;
    }
    return current;
}

}  // namespace

bool PlayerSelectMenu::Unlocked(int character) {
    if (character == 0) return true;
    if (character < 1 || character > kLastCharacter) return false;
    return *kUnlockFlags[static_cast<std::size_t>(character - 1)] != 0;
}

// One pass from the top down skips a whole run of locked characters, so a step never lands on
// one; character 0 is never skipped.
void PlayerSelectMenu::PlayerSelectLeft() {
    int& current = KnownCurrentPlayer();
    current -= 1;
    if (current == -1) current = kLastCharacter;
    for (int character = kLastCharacter; character >= 1; --character) {
        if (current == character && !Unlocked(character)) current -= 1;
    }
    ArrowHighlight::playerSelect_Left = true;
    Changed();
}

void PlayerSelectMenu::PlayerSelectRight() {
    int& current = KnownCurrentPlayer();
    current += 1;
    for (int character = 1; character <= kLastCharacter; ++character) {
        if (current == character && !Unlocked(character)) current += 1;
    }
    if (current == kLastCharacter + 1) current = 0;
    ArrowHighlight::playerSelect_Right = true;
    Changed();
}

// The move sound joins here once the sound effect player is built.
void PlayerSelectMenu::Changed() {
    MenusManager::playerSelectMenu_Selected = 1;
    RefreshPlayerSelectMenu();
}

void PlayerSelectMenu::RefreshPlayerSelectMenu() {
    for (const engine::ObjectHandle& player : playerSelectPlayers) {
        SetShown(player, false);
    }
    scene().Instantiate(playerSelectChange, kChangeEffectPosition);
    const int current = S::currentPlayer;
    if (current < 0 || current >= static_cast<int>(playerSelectPlayers.size())) return;
    SetShown(playerSelectPlayers[static_cast<std::size_t>(current)], true);
}

bool PlayerSelectMenu::Press(std::string_view buttonName) {
    if (buttonName == "Button_PlayerSelect_Left") {
        if (!MenusManager::disableTouch) PlayerSelectLeft();
        return true;
    }
    if (buttonName == "Button_PlayerSelect_Right") {
        if (!MenusManager::disableTouch) PlayerSelectRight();
        return true;
    }
    return false;
}
