/*
 * Turns control signals into selection moves and button presses. NavigateMenus, the last step of
 * Update, walks the page table; for a shown page it lights the selected entry, then HandleSignals
 * moves the selection along the cycle CycleFor picks, or fires an entry's name through
 * ButtonPressed. Handled signals are cleared, so pages later in the table do not see them. Because
 * the highlight is set before the signals are read, a move becomes visible in the next frame.
 */
#include "ui/menu_navigation.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "controls/controls_manager.h"
#include "engine/core/game_object.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

namespace {

using M = MenusManager;
using W = SelectionJump::When;

// From first to last; entries past either end come back to the other.
SelectionCycle Wrapping(float first, float last) {
    // For 1 to 4, Up takes 3 to 2 and 1 to 4, and Down takes 4 to 1. AtMost and AtLeast also catch
    // values beyond the ends: 0 goes up to 4, and 5 goes down to 1.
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
// 1 goes to 2 and anything else to 1. Always matches, so the delta is never reached.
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
// The selection may start outside the cycle: videoMenu_Selected begins at 5, from where Up leads
// to 4 and Down to 1.
const SelectionCycle kVideo = Wrapping(1, 4);
const SelectionCycle kControls = Wrapping(1, 3);
const SelectionCycle kPlayAndBack = Wrapping(1, 2);

// The cycle has to agree with the entries ShowPlatformEntries leaves visible, or the selection
// could land on a hidden one. Phones are what remains after the other platform flags.
const SelectionCycle& OptionsCycle(const MenuState& menu) {
    if (menu.platform_steam) return menu.platform_linux_osx ? kOptionsLinuxOrMac : kOptionsDesktop;
    if (menu.platform_switch || menu.platform_androidTV) return kOptionsTelevision;
    return kOptionsPhone;
}

const SelectionCycle& EndOfRoundCycle(const MenuState& menu) {
    // Tested before the platform, since a challenge leaves out sharing everywhere.
    if (menu.playingChallenge) return kEndOfChallenge;
    return menu.platform_switch || menu.platform_androidTV ? kEndOfRoundWithoutShare : kEndOfRoundWithShare;
}

bool GateOpen(const GameContext& game, NavigationGate gate, bool upOrDown) {
    const bool unlocked = !game.menu.disableTouch;
    const bool noRound = !game.round.gameOn;
    switch (gate) {
        case NavigationGate::Lock: return unlocked;
        case NavigationGate::LockAndNoRound: return unlocked && noRound;
        // Up and Down move the thanks selection even while input is locked; the other signals wait
        // for the lock and for the round to end. Only this gate looks at upOrDown.
        case NavigationGate::ThanksMenu: return upOrDown || (unlocked && noRound);
        case NavigationGate::PauseMenu: return unlocked && game.menu.gamePaused;
        case NavigationGate::NotWhileBinding: return unlocked && noRound && !game.customControls.customizing;
    }
    return false;
}

// A button's highlight is its first child, so the order of children in the scene matters. Null
// when the button is gone or has no children.
engine::GameObject* HighlightOf(const engine::ObjectHandle& button) {
    const engine::GameObject* object = button.Get();
    if (!object || object->Children().empty()) return nullptr;
    return object->Children().front();
}

}  // namespace

bool SelectionJump::Matches(float selected) const {
    switch (when) {
        case When::AtMost: return selected <= at;
        // Exact comparison works because selections hold whole numbers.
        case When::Equals: return selected == at;
        case When::AtLeast: return selected >= at;
        case When::Always: return true;
    }
    return false;
}

// On the main menu without Quit, Down takes 2 to 3 by the plain step, 3 to 5 by a jump and 5 back
// to 1.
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

bool MenuNavigation::BackHandled(const MenuState& menu, const MenuPage& page) {
    // HandleSignals reads backEntry without a further test once this method returns true, so every
    // true result needs one to be set.
    if (!page.backEntry) return false;
    if (page.kind == NavigatedMenu::Main) return menu.platform_steam || menu.platform_androidTV;
    return true;
}

void MenusManager::NavigateMenus() {
    const std::span<const MenuPage> pages = game().menuPages;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (!IsShown(pages[index].menu)) continue;
        ShowSelectedHighlight(index);
        HandleSignals(pages[index]);
    }
}

// A selection that matches no entry leaves the highlights as they are.
void MenusManager::ShowSelectedHighlight(std::size_t pageIndex) {
    const MenuPage& page = game().menuPages[pageIndex];
    const float selected = game().menu.*page.selection;
    if (page.kind == NavigatedMenu::Options) {
        SetShown(&M::optionsMenu_Button_Sound_Arrows, selected == 2);
        SetShown(&M::optionsMenu_Button_Music_Arrows, selected == 3);
    }
    const MenuEntry* chosen = page.EntryNumbered(selected);
    // entryButtons stays empty until SetEntryButton first sizes it to match the pages.
    if (!chosen || pageIndex >= entryButtons.size()) return;
    const std::vector<engine::ObjectHandle>& buttons = entryButtons[pageIndex];
    // Buttons stand in the same order as the page's entries, so the entry's offset is also its
    // button's index.
    const std::size_t chosenIndex = static_cast<std::size_t>(chosen - page.entries.data());
    const engine::GameObject* shown = HighlightOf(buttons[chosenIndex]);
    // A highlight already lit is taken to mean the page is up to date, which spares the pass over
    // all buttons in most frames.
    if (!shown || shown->ActiveSelf()) return;
    for (std::size_t entry = 0; entry < buttons.size(); ++entry) {
        if (engine::GameObject* highlight = HighlightOf(buttons[entry])) highlight->SetActive(entry == chosenIndex);
    }
}

// Signals in the order Up, Down, Left, Right, Confirm, Back; the first one handled consumes
// them all, so at most one acts per frame.
void MenusManager::HandleSignals(const MenuPage& page) {
    ControlState& controls = game().controls;
    float& selected = game().menu.*page.selection;
    const SelectionCycle* cycle = MenuNavigation::CycleFor(game(), page.kind);
    // Without a cycle, or with the gate closed, Up and Down are not consumed and the tests below
    // still run.
    if ((controls.control_Up || controls.control_Down) && cycle && GateOpen(game(), page.gate, true)) {
        selected = controls.control_Up ? cycle->up.From(selected) : cycle->down.From(selected);
        PlaySound(game(), &AudioManager::PlayMenuMove);
        controls.ControlReset();
        return;
    }
    if (!GateOpen(game(), page.gate, false)) return;
    const MenuEntry* entry = page.EntryNumbered(selected);
    if ((controls.control_Left || controls.control_Right) && page.takesSides) {
        // An entry without side buttons passes null: the signal is used up but nothing is pressed.
        FireNavigated(entry ? (controls.control_Left ? entry->left : entry->right) : nullptr);
        return;
    }
    if (controls.control_Confirm && entry && entry->confirms) {
        FireNavigated(entry->name);
        return;
    }
    if ((controls.control_Back || controls.control_B_button) && MenuNavigation::BackHandled(game().menu, page)) {
        // The selection moves to the back entry first, so it is the one highlighted. backEntry
        // must be the number of an entry on this page.
        selected = *page.backEntry;
        FireNavigated(page.EntryNumbered(selected)->name);
    }
}

void MenusManager::FireNavigated(const char* buttonName) {
    // Cleared before the press, and for a null name as well, so one signal cannot act twice.
    game().controls.ControlReset();
    if (buttonName) ButtonPressed(buttonName);
}
