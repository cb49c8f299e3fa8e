/*
 * Steps the saved character number left or right over the unlocked characters, wrapping at both
 * ends. Press leads to one of the two step methods, which change the number in the save through a
 * reference, raise an arrow flag and end in Changed. Changed refreshes the shown character and
 * plays the move sound.
 */
#include "ui/player_select_menu.h"

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "save/save_manager.h"
#include "ui/arrow_highlight.h"
#include "ui/menus_manager.h"

namespace {

const glm::vec3 kChangeEffectPosition{0.0f, 1.11f, 0.0f};

// A stored number no character has would step away for ever; it starts over from character 0.
int& KnownCurrentPlayer(SavedData& save) {
    int& current = save.currentPlayer;
    if (current < 0 || current > PlayerSelectMenu::kLastCharacter) {
        engine::Log::Warning("currentPlayer " + std::to_string(current) + " is no character; stepping from 0");
        current = 0;
    }
    return current;
}

}  // namespace

bool PlayerSelectMenu::Unlocked(const SavedData& save, int character) {
    // Character 0 is where a skip over locked characters ends, so it counts as unlocked whatever
    // the save holds.
    if (character == 0) return true;
    const int* unlocked = save.CharacterUnlock(character);
    return unlocked && *unlocked != 0;
}

// One pass from the top down skips a whole run of locked characters, so a step never lands on
// one; character 0 is never skipped.
void PlayerSelectMenu::PlayerSelectLeft() {
    int& current = KnownCurrentPlayer(game().save);
    // From 0 the step gives -1, which wraps to 12 before the skip pass. With 12 and 11 locked and
    // 10 unlocked, the pass then goes 12, 11, 10 and stays there.
    current -= 1;
    if (current == -1) current = kLastCharacter;
    for (int character = kLastCharacter; character >= 1; --character) {
        if (current == character && !Unlocked(game().save, character)) current -= 1;
    }
    game().arrows.playerSelect_Left = true;
    Changed();
}

void PlayerSelectMenu::PlayerSelectRight() {
    int& current = KnownCurrentPlayer(game().save);
    current += 1;
    for (int character = 1; character <= kLastCharacter; ++character) {
        if (current == character && !Unlocked(game().save, character)) current += 1;
    }
    // The wrap has to follow the skip pass, which can run off the top: from 10 with 11 and 12
    // locked, the number goes 11, 12, 13 and then 0.
    if (current == kLastCharacter + 1) current = 0;
    game().arrows.playerSelect_Right = true;
    Changed();
}

void PlayerSelectMenu::Changed() {
    game().menu.playerSelectMenu_Selected = 1;
    RefreshPlayerSelectMenu();
    PlaySound(game(), &AudioManager::PlayMenuMove);
}

void PlayerSelectMenu::RefreshPlayerSelectMenu() {
    for (const engine::ObjectHandle& player : playerSelectPlayers) {
        SetShown(player, false);
    }
    scene().Instantiate(playerSelectChange, kChangeEffectPosition);
    const int current = game().save.currentPlayer;
    // The number is not corrected here: one outside the list leaves all characters hidden.
    if (current < 0 || current >= static_cast<int>(playerSelectPlayers.size())) return;
    SetShown(playerSelectPlayers[static_cast<std::size_t>(current)], true);
}

bool PlayerSelectMenu::Press(std::string_view buttonName) {
    if (buttonName == "Button_PlayerSelect_Left") {
        if (!game().menu.disableTouch) PlayerSelectLeft();
        return true;
    }
    if (buttonName == "Button_PlayerSelect_Right") {
        if (!game().menu.disableTouch) PlayerSelectRight();
        return true;
    }
    return false;
}
