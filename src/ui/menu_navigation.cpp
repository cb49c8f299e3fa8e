#include "ui/menu_navigation.h"

#include <algorithm>

#include "controls/controls_manager.h"
#include "engine/core/game_object.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

namespace {

using M = MenusManager;
using W = SelectionJump::When;

// From first to last; entries past either end come back to the other.
SelectionCycle Wrapping(float first, float last) {
    return {{{{W::AtMost, first, last}}, -1}, {{{W::AtLeast, last, first}}, +1}};
}

const SelectionCycle kMainWithQuit = Wrapping(1, 5);
// Phones and the console have no Quit: 1, 2, 3, 5.
const SelectionCycle kMainWithoutQuit{
    {{{W::AtMost, 1, 5}, {W::Equals, 5, 3}}, -1},
    {{{W::Equals, 3, 5}, {W::AtLeast, 5, 1}, {W::Equals, 4, 4}}, +1},
};
const SelectionCycle kEndOfRoundWithShare = Wrapping(1, 4);
const SelectionCycle kEndOfRoundWithoutShare = Wrapping(2, 4);
// A challenge round has no score to share: 2, 3, 4.
const SelectionCycle kEndOfChallenge{{{{W::Equals, 2, 4}}, -1}, {{{W::Equals, 4, 2}}, +1}};
const SelectionStep kToggleStep{{{W::Equals, 1, 2}, {W::Always, 0, 1}}, 0};
const SelectionCycle kTwoWayToggle{kToggleStep, kToggleStep};
const SelectionCycle kOptionsDesktop = Wrapping(1, 8);
// 1, 2, 3, 4, 6, 7, 8.
const SelectionCycle kOptionsLinuxOrMac{
    {{{W::AtMost, 1, 8}, {W::Equals, 6, 4}}, -1},
    {{{W::Equals, 4, 6}, {W::Equals, 8, 1}}, +1},
};
// 1, 2, 3, 4, 5, 8, 9.
const SelectionCycle kOptionsPhone{
    {{{W::AtMost, 1, 9}, {W::Equals, 9, 8}, {W::Equals, 8, 5}}, -1},
    {{{W::Equals, 5, 8}, {W::Equals, 8, 9}, {W::Equals, 9, 1}}, +1},
};
// 1, 2, 3, 4, 8.
const SelectionCycle kOptionsTelevision{
    {{{W::AtMost, 1, 8}, {W::Equals, 8, 4}}, -1},
    {{{W::Equals, 4, 8}, {W::Equals, 8, 1}}, +1},
};
const SelectionCycle kVideo = Wrapping(1, 4);
const SelectionCycle kControls = Wrapping(1, 3);
const SelectionCycle kPlayAndBack = Wrapping(1, 2);

const SelectionCycle& OptionsCycle(const MenuState& menu) {
    if (menu.platform_steam) return menu.platform_linux_osx ? kOptionsLinuxOrMac : kOptionsDesktop;
    if (menu.platform_switch || menu.platform_androidTV) return kOptionsTelevision;
    return kOptionsPhone;
}

const SelectionCycle& EndOfRoundCycle(const MenuState& menu) {
    if (menu.playingChallenge) return kEndOfChallenge;
    return menu.platform_switch || menu.platform_androidTV ? kEndOfRoundWithoutShare : kEndOfRoundWithShare;
}

const std::vector<NavigatedPage> kPages = {
    {NavigatedMenu::Main,
     &M::mainMenu,
     &MenuState::mainMenu_Selected,
     {{1, &M::mainMenu_Button_Survival, "Button_Survival"},
      {2, &M::mainMenu_Button_Challenges, "Button_Challenges"},
      {3, &M::mainMenu_Button_Options, "Button_Options"},
      {4, &M::mainMenu_Button_Quit, "Button_Quit"},
      {5, &M::mainMenu_Button_Credits, "Button_Credits"}},
     NavigationGate::Lock,
     true,
     4,
     "Button_Quit"},
    {NavigatedMenu::EndOfRound,
     &M::gameplayMenu,
     &MenuState::gameplayMenu_Selected,
     {{1, &M::gameplayMenu_Button_Sharescore, "Button_Sharescore"},
      {2, &M::gameplayMenu_Button_Leaderboards, "Button_Leaderboards"},
      {3, &M::gameplayMenu_Button_Play, "Button_Retry"},
      {4, &M::gameplayMenu_Button_Back, "Button_Back"}},
     NavigationGate::LockAndNoRound,
     false,
     4,
     "Button_Back"},
    {NavigatedMenu::Leaderboards,
     &M::leaderboardsMenu,
     &MenuState::leaderboardsMenu_Selected,
     {{0, &M::leaderboardsMenu_Button_LeaderToggle, "Button_LeaderToggle"},
      {1, &M::leaderboardsMenu_Button_Back, "Button_Back"}},
     NavigationGate::LockAndNoRound,
     false,
     1,
     "Button_Back"},
    {NavigatedMenu::Credits,
     &M::creditsMenu,
     &MenuState::creditsMenu_Selected,
     {{1, &M::creditsMenu_Button_Back, "Button_Back"}},
     NavigationGate::LockAndNoRound,
     false,
     1,
     "Button_Back"},
    {NavigatedMenu::Thanks,
     &M::thanksMenu,
     &MenuState::thanksMenu_Selected,
     {{1, &M::thanksMenu_Button_ThanksForPlaying, "Button_ThanksForPlaying"},
      {2, &M::thanksMenu_Button_QuitFromThanks, "Button_QuitThanks"}},
     NavigationGate::ThanksMenu,
     false,
     2,
     "Button_QuitThanks"},
    // Back and Start belong to the pause toggle here.
    {NavigatedMenu::Pause,
     &M::pauseMenu,
     &MenuState::pauseMenu_Selected,
     {{1, &M::pauseMenu_Button_Endround, "Button_Endround"}, {2, &M::pauseMenu_Button_Resume, "Button_Resume"}},
     NavigationGate::PauseMenu,
     false,
     0,
     nullptr},
    {NavigatedMenu::Options,
     &M::optionsMenu,
     &MenuState::optionsMenu_Selected,
     {{1, &M::optionsMenu_Button_Language, nullptr, "Button_Language_Left", "Button_Language_Right"},
      {2, &M::optionsMenu_Button_Sound, nullptr, "Button_Sound_Left", "Button_Sound_Right"},
      {3, &M::optionsMenu_Button_Music, nullptr, "Button_Music_Left", "Button_Music_Right"},
      {4, &M::optionsMenu_Button_Choice, nullptr, "Button_Choice_Left", "Button_Choice_Right"},
      {5, &M::optionsMenu_Button_Vibrate, "Button_Vibrate"},
      {6, &M::optionsMenu_Button_Video, "Button_Video"},
      {7, &M::optionsMenu_Button_Controls, "Button_Controls"},
      {8, &M::optionsMenu_Button_Back, "Button_Back"},
      {9, &M::optionsMenu_Button_PrivacyPolicy, "Button_PrivacyPolicy"}},
     NavigationGate::Lock,
     true,
     8,
     "Button_Back"},
    {NavigatedMenu::Video,
     &M::videoMenu,
     &MenuState::videoMenu_Selected,
     {{1, &M::videoMenu_Button_Apply, "Button_Apply", "Button_Resolution_Left", "Button_Resolution_Right"},
      {2, &M::videoMenu_Button_Fullscreen, "Button_Fullscreen"},
      {3, &M::videoMenu_Button_Vsync, "Button_Vsync"},
      {4, &M::videoMenu_Button_Back, "Button_Back"}},
     NavigationGate::LockAndNoRound,
     true,
     4,
     "Button_Back"},
    {NavigatedMenu::Controls,
     &M::controlsMenu,
     &MenuState::controlsMenu_Selected,
     {{1, &M::controlsMenu_Button_Custom, "Button_Custom"},
      {2, &M::controlsMenu_Button_Default, "Button_Default"},
      {3, &M::controlsMenu_Button_Back, "Button_Back"}},
     NavigationGate::LockAndNoRound,
     false,
     3,
     "Button_Back"},
    {NavigatedMenu::Challenges,
     &M::challengeMenu,
     &MenuState::challengeMenu_Selected,
     {{1, &M::challengeMenu_Play, "Button_Challenge_Play", "Button_Challenge_Left", "Button_Challenge_Right"},
      {2, &M::challengeMenu_Back, "Button_Back"}},
     NavigationGate::LockAndNoRound,
     true,
     2,
     "Button_Back"},
    {NavigatedMenu::PlayerSelect,
     &M::playerSelectMenu,
     &MenuState::playerSelectMenu_Selected,
     {{1, &M::playerSelectMenu_Play, "Button_PlayerSelect_Play", "Button_PlayerSelect_Left",
       "Button_PlayerSelect_Right"},
      {2, &M::playerSelectMenu_Back, "Button_Back"}},
     NavigationGate::LockAndNoRound,
     true,
     2,
     "Button_Back"},
};

bool GateOpen(const GameContext& game, NavigationGate gate, bool upOrDown) {
    const bool unlocked = !game.menu.disableTouch;
    const bool noRound = !game.round.gameOn;
    switch (gate) {
        case NavigationGate::Lock: return unlocked;
        case NavigationGate::LockAndNoRound: return unlocked && noRound;
        case NavigationGate::ThanksMenu: return upOrDown || (unlocked && noRound);
        case NavigationGate::PauseMenu: return unlocked && game.menu.gamePaused;
    }
    return false;
}

const NavigatedEntry* EntryOf(const NavigatedPage& page, float selected) {
    const auto found = std::find_if(page.entries.begin(), page.entries.end(),
                                    [selected](const NavigatedEntry& entry) { return entry.number == selected; });
    return found == page.entries.end() ? nullptr : &*found;
}

engine::GameObject* HighlightOf(const engine::ObjectHandle& button) {
    const engine::GameObject* object = button.Get();
    if (!object || object->Children().empty()) return nullptr;
    return object->Children().front();
}

}  // namespace

bool SelectionJump::Matches(float selected) const {
    switch (when) {
        case When::AtMost: return selected <= at;
        case When::Equals: return selected == at;
        case When::AtLeast: return selected >= at;
        case When::Always: return true;
    }
    return false;
}

float SelectionStep::From(float selected) const {
    for (const SelectionJump& jump : jumps) {
        if (jump.Matches(selected)) return jump.to;
    }
    return selected + delta;
}

const SelectionCycle* MenuNavigation::CycleFor(const GameContext& game, NavigatedMenu kind) {
    const MenuState& menu = game.menu;
    switch (kind) {
        case NavigatedMenu::Main: return menu.platform_steam || menu.platform_androidTV ? &kMainWithQuit : &kMainWithoutQuit;
        case NavigatedMenu::EndOfRound: return &EndOfRoundCycle(menu);
        case NavigatedMenu::Leaderboards:
        case NavigatedMenu::Credits: return nullptr;
        case NavigatedMenu::Thanks:
        case NavigatedMenu::Pause: return &kTwoWayToggle;
        case NavigatedMenu::Options: return &OptionsCycle(menu);
        case NavigatedMenu::Video: return &kVideo;
        case NavigatedMenu::Controls: return &kControls;
        case NavigatedMenu::Challenges:
        case NavigatedMenu::PlayerSelect: return &kPlayAndBack;
    }
    return nullptr;
}

std::span<const NavigatedPage> MenuNavigation::Pages() { return kPages; }

bool MenuNavigation::BackHandled(const MenuState& menu, const NavigatedPage& page) {
    if (!page.backButton) return false;
    if (page.kind == NavigatedMenu::Main) return menu.platform_steam || menu.platform_androidTV;
    return true;
}

void MenusManager::NavigateMenus() {
    for (const NavigatedPage& page : MenuNavigation::Pages()) {
        if (!IsShown(page.menu)) continue;
        ShowSelectedHighlight(page);
        HandleSignals(page);
    }
}

// A selection that matches no entry leaves the highlights as they are.
void MenusManager::ShowSelectedHighlight(const NavigatedPage& page) {
    const float selected = game().menu.*page.selection;
    if (page.kind == NavigatedMenu::Options) {
        SetShown(&M::optionsMenu_Button_Sound_Arrows, selected == 2);
        SetShown(&M::optionsMenu_Button_Music_Arrows, selected == 3);
    }
    const NavigatedEntry* chosen = EntryOf(page, selected);
    if (!chosen) return;
    const engine::GameObject* shown = HighlightOf(this->*chosen->button);
    if (!shown || shown->ActiveSelf()) return;
    for (const NavigatedEntry& entry : page.entries) {
        if (engine::GameObject* highlight = HighlightOf(this->*entry.button)) highlight->SetActive(&entry == chosen);
    }
}

// Signals in the order Up, Down, Left, Right, Confirm, Back; the first one handled consumes
// them all, so at most one acts per frame.
void MenusManager::HandleSignals(const NavigatedPage& page) {
    ControlState& controls = game().controls;
    float& selected = game().menu.*page.selection;
    const SelectionCycle* cycle = MenuNavigation::CycleFor(game(), page.kind);
    if ((controls.control_Up || controls.control_Down) && cycle && GateOpen(game(), page.gate, true)) {
        selected = controls.control_Up ? cycle->up.From(selected) : cycle->down.From(selected);
        controls.ControlReset();
        return;
    }
    if (!GateOpen(game(), page.gate, false)) return;
    const NavigatedEntry* entry = EntryOf(page, selected);
    if ((controls.control_Left || controls.control_Right) && page.takesSides) {
        FireNavigated(entry ? (controls.control_Left ? entry->left : entry->right) : nullptr);
        return;
    }
    if (controls.control_Confirm && entry && entry->confirm) {
        FireNavigated(entry->confirm);
        return;
    }
    if ((controls.control_Back || controls.control_B_button) && MenuNavigation::BackHandled(game().menu, page)) {
        selected = page.backEntry;
        FireNavigated(page.backButton);
    }
}

void MenusManager::FireNavigated(const char* buttonName) {
    game().controls.ControlReset();
    if (buttonName) ButtonPressed(buttonName);
}
