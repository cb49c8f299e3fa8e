/*
 * Holds the state that menu actions, navigation and MenusManager share. The macro list gives each
 * field's type, name and starting value, and MenuState expands it for both the members and the
 * dump, so a new field needs just one new row. Some flags are requests: startNewRound and
 * destroySteamManager are set by an action and cleared by MenusManager once served.
 */
#pragma once

#include "engine/core/record_fields.h"

// The menu state: selections, switch and pause flags, the input lock, the frame-rate factor, the
// mode flags and the platform flags. Selections hold whole entry numbers in floats.
#define FWUMP_MENU_STATE_FIELDS(FIELD) \
    FIELD(bool, splashBool, true)               \
    FIELD(float, mainMenu_Selected, 1)          \
    FIELD(float, playerSelectMenu_Selected, 1)  \
    FIELD(float, challengeMenu_Selected, 1)     \
    FIELD(float, gameplayMenu_Selected, 3)      \
    FIELD(float, leaderboardsMenu_Selected, 1)  \
    FIELD(int, leaderToggle, 0)                 \
    FIELD(float, creditsMenu_Selected, 1)       \
    FIELD(float, thanksMenu_Selected, 2)        \
    FIELD(float, pauseMenu_Selected, 2)         \
    FIELD(bool, gamePaused, false)              \
    FIELD(float, optionsMenu_Selected, 8)       \
    FIELD(float, videoMenu_Selected, 5)         \
    FIELD(float, controlsMenu_Selected, 3)      \
    FIELD(bool, splashToMainmenu, false)        \
    FIELD(bool, startNewRound, false)           \
    FIELD(bool, transitionCovering, false)      \
    FIELD(float, scaler, 0)                     \
    FIELD(bool, disableTouch, false)            \
    FIELD(float, globalFlickerTime, 0)          \
    FIELD(bool, globalFlickerOn, true)          \
    FIELD(float, growSize, 1.42f)               \
    FIELD(bool, playingSurvival, false)         \
    FIELD(bool, playingChallenge, false)        \
    FIELD(bool, platform_ios, false)            \
    FIELD(bool, platform_android, false)        \
    FIELD(bool, platform_androidTV, false)      \
    FIELD(bool, platform_steam, false)          \
    FIELD(bool, platform_epic, false)           \
    FIELD(bool, platform_linux_osx, false)      \
    FIELD(bool, platform_switch, false)         \
    FIELD(bool, specialHighlight, false)        \
    FIELD(bool, destroySteamManager, false)     \
    FIELD(bool, pauseOnSteamOverlay, false)

// Pages reach their selection through a pointer to a float member, so selections must stay floats.
// platform_steam is set for every desktop flavour; platform_epic is set in addition to it, not in
// its place.
struct MenuState {
    static constexpr const char* kOwner = "MenusManager";

    FWUMP_MENU_STATE_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_MENU_STATE_FIELDS)
};
