/*
 * Applies button presses on the options page to the settings in game().save and keeps the page's
 * bars, label and switches in step with them. Press looks a button name up in a table and runs the
 * matching method, which changes a setting, moves the selection to that entry and plays a sound.
 * The video and controls entries change no setting: they start a transition and leave a request
 * with the menus manager. Separately, Update waits for initializeOptions and a shown page, then
 * redraws the page once from the save.
 */
#include "ui/options_menu.h"

#include <utility>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "controls/controller_vibrate.h"
#include "engine/core/game_object.h"
#include "engine/render/text_label.h"
#include "save/save_manager.h"
#include "ui/arrow_highlight.h"
#include "ui/localized_text_table.h"
#include "ui/menus_manager.h"
#include "ui/transition_manager.h"

namespace {

using A = ArrowHighlight;

constexpr int kLastLanguage = kLanguageCount - 1;
// Below this a volume counts as silent and snaps to 0.
constexpr float kSilent = 0.01f;

// The values a press writes to optionsMenu_Selected, so the selection lands on the entry whose
// button was used.
constexpr float kLanguageEntry = 1;
constexpr float kSoundEntry = 2;
constexpr float kMusicEntry = 3;
constexpr float kChoiceEntry = 4;
constexpr float kVibrateEntry = 5;
constexpr float kVideoEntry = 6;
constexpr float kControlsEntry = 7;
constexpr float kGhostEntry = 10;
// The sub-menus open on their Back entries.
constexpr float kVideoBackEntry = 4;
constexpr float kControlsBackEntry = 3;

void ShowVolume(const engine::ObjectHandle& bar, float volume) {
    // The bar's width is the volume itself: 0.3 draws it at three tenths of its full width.
    if (engine::GameObject* object = bar.Get()) object->transform.localScale = {volume, 1.0f, 1.0f};
}

// The snap comes after the step, so a rounding residue left by ten steps down from 1, or a step
// past zero such as 0.05 to -0.05, becomes exactly 0.
float VolumeDown(float volume) {
    if (volume >= kSilent) volume -= OptionsMenu::kVolumeStep;
    return volume < kSilent ? 0.0f : volume;
}

// Ten steps of 0.1 overshoot 1 by a rounding error, so the top is clamped after each step.
float VolumeUp(float volume) {
    if (volume < 1.0f) volume += OptionsMenu::kVolumeStep;
    return volume >= 1.0f ? 1.0f : volume;
}

// The highlight of an entry is its button's first child.
void HideHighlight(const engine::ObjectHandle& button) {
    const engine::GameObject* object = button.Get();
    if (object && !object->Children().empty()) object->Children().front()->SetActive(false);
}

using Action = void (OptionsMenu::*)();

// Names must equal the scene's button names exactly, as Press compares whole strings; a button
// that is not listed here is reported as not handled.
constexpr std::pair<std::string_view, Action> kButtonActions[] = {
    {"Button_Language_Left", &OptionsMenu::LangLeft},   {"Button_Language_Right", &OptionsMenu::LangRight},
    {"Button_Sound_Left", &OptionsMenu::SoundDown},     {"Button_Sound_Right", &OptionsMenu::SoundUp},
    {"Button_Music_Left", &OptionsMenu::MusicDown},     {"Button_Music_Right", &OptionsMenu::MusicUp},
    {"Button_Choice_Left", &OptionsMenu::ChoiceLeft},   {"Button_Choice_Right", &OptionsMenu::ChoiceRight},
    {"Button_Vibrate", &OptionsMenu::VibrateToggle},    {"Button_Video", &OptionsMenu::VideoMenuOpen},
    {"Button_Controls", &OptionsMenu::ControlsMenuOpen}, {"Button_Ghost", &OptionsMenu::GhostToggle},
};

}  // namespace

// Returns null for a value outside 0 to 2, which ShowChoice relies on. The wrap limits in
// ChoiceLeft and ChoiceRight must match this list.
const char* OptionsMenu::ChoiceName(int choice) {
    static constexpr const char* kNames[] = {"0", "1", "NB"};
    if (choice < 0 || choice > 2) return nullptr;
    return kNames[choice];
}

// The move sound follows the change, so a new sound volume is heard at once.
void OptionsMenu::Changed(float entry, bool& arrowRequest) {
    game().menu.optionsMenu_Selected = entry;
    arrowRequest = true;
    PlaySound(game(), &AudioManager::PlayMenuMove);
}

void OptionsMenu::LangLeft() {
    // Wraps at the low end: 0 steps to kLastLanguage, and a negative stored value goes there too.
    game().save.language = game().save.language <= 0 ? kLastLanguage : game().save.language - 1;
    Changed(kLanguageEntry, game().arrows.language_Left);
}

void OptionsMenu::LangRight() {
    game().save.language = game().save.language >= kLastLanguage ? 0 : game().save.language + 1;
    Changed(kLanguageEntry, game().arrows.language_Right);
}

void OptionsMenu::SoundDown() {
    game().save.soundVolume = VolumeDown(game().save.soundVolume);
    ShowVolumes();
    Changed(kSoundEntry, game().arrows.sound_Left);
}

void OptionsMenu::SoundUp() {
    game().save.soundVolume = VolumeUp(game().save.soundVolume);
    ShowVolumes();
    Changed(kSoundEntry, game().arrows.sound_Right);
}

// The music director takes the new volume through a reset: the menu music at once, a round's
// layers as they are raised.
void OptionsMenu::MusicDown() {
    // Stored before the reset is asked for, so the reset finds the new volume.
    game().save.musicVolume = VolumeDown(game().save.musicVolume);
    AskMusic(game(), &MusicManager::MusicReset);
    ShowVolumes();
    Changed(kMusicEntry, game().arrows.music_Left);
}

void OptionsMenu::MusicUp() {
    game().save.musicVolume = VolumeUp(game().save.musicVolume);
    AskMusic(game(), &MusicManager::MusicReset);
    ShowVolumes();
    Changed(kMusicEntry, game().arrows.music_Right);
}

// 0, 1, NB round and round.
void OptionsMenu::ChoiceLeft() {
    // Going left, 2 becomes 1, 1 becomes 0, and 0 becomes 2, which the label shows as NB.
    game().save.choice = game().save.choice <= 0 ? 2 : game().save.choice - 1;
    ShowChoice();
    Changed(kChoiceEntry, game().arrows.choice_Left);
}

void OptionsMenu::ChoiceRight() {
    game().save.choice = game().save.choice >= 2 ? 0 : game().save.choice + 1;
    ShowChoice();
    Changed(kChoiceEntry, game().arrows.choice_Right);
}

// Switching on gives a sample vibration.
void OptionsMenu::VibrateToggle() {
    // Any stored value other than 1 counts as off, so the next press turns it on.
    game().save.vibrate = game().save.vibrate == 1 ? 0 : 1;
    if (game().save.vibrate == 1) ControllerVibrate::Vibrate(game(), true);
    SetShown(optionsMenu_Vibrate_Text_On, game().save.vibrate == 1);
    // This entry has no arrow request to raise, so the selection and sound are set here instead of
    // through Changed.
    game().menu.optionsMenu_Selected = kVibrateEntry;
    PlaySound(game(), &AudioManager::PlayMenuMove);
}

void OptionsMenu::GhostToggle() {
    game().save.ghost = game().save.ghost == 1 ? 0 : 1;
    SetShown(optionsMenu_Ghost_On, game().save.ghost == 1);
    game().menu.optionsMenu_Selected = kGhostEntry;
    PlaySound(game(), &AudioManager::PlayMenuMove);
}

void OptionsMenu::VideoMenuOpen() {
    // Each menu keeps its own selection: this page stays on Video while the video menu is set to
    // open on Back.
    game().menu.optionsMenu_Selected = kVideoEntry;
    PlaySound(game(), &AudioManager::PlayMenuSelect);
    game().transition.startTransition = true;
    game().resolution.refreshAll = true;
    game().menu.videoMenu_Selected = kVideoBackEntry;
    // Only raises a request; the menus manager swaps the pages while the transition covers the
    // screen.
    if (MenusManager* menus = game().menusManager) menus->optionsToVideo = true;
}

void OptionsMenu::ControlsMenuOpen() {
    game().menu.optionsMenu_Selected = kControlsEntry;
    PlaySound(game(), &AudioManager::PlayMenuSelect);
    game().transition.startTransition = true;
    game().menu.controlsMenu_Selected = kControlsBackEntry;
    if (MenusManager* menus = game().menusManager) menus->optionsToControls = true;
}

void OptionsMenu::Update() {
    MenusManager* menus = game().menusManager;
    if (!menus || !menus->initializeOptions) return;
    const engine::GameObject* page = menus->optionsMenu.Get();
    // The request stays pending until the page is active and is then served once, since
    // RefreshOptions clears it.
    if (page && page->ActiveSelf()) RefreshOptions(*menus);
}

// The menus' highlight step shows the selected entry's highlight again afterwards.
void OptionsMenu::RefreshOptions(MenusManager& menus) {
    if (const MenuPage* page = FindPage(game().menuPages, NavigatedMenu::Options)) {
        for (const MenuEntry& entry : page->entries) HideHighlight(menus.EntryButton(page->kind, entry.name));
    }
    SetShown(menus.optionsMenu_Button_Sound_Arrows, false);
    SetShown(menus.optionsMenu_Button_Music_Arrows, false);
    ShowVolumes();
    ShowChoice();
    // Both switches are drawn straight from the save, because calling the toggle methods would
    // flip the settings.
    SetShown(optionsMenu_Vibrate_Text_On, game().save.vibrate == 1);
    SetShown(optionsMenu_Ghost_On, game().save.ghost == 1);
    menus.initializeOptions = false;
}

void OptionsMenu::ShowVolumes() {
    ShowVolume(optionsMenu_Sound_Volume, game().save.soundVolume);
    ShowVolume(optionsMenu_Music_Volume, game().save.musicVolume);
}

// A value the setting cannot take leaves the label as it is.
void OptionsMenu::ShowChoice() {
    engine::TextLabel* label = choice_Text.Get();
    const char* name = ChoiceName(game().save.choice);
    if (label && name) label->text = name;
}

bool OptionsMenu::Press(std::string_view buttonName) {
    for (const auto& [name, action] : kButtonActions) {
        if (name != buttonName) continue;
        // A known name counts as handled even while input is locked, so the caller gets true
        // although no action ran.
        if (!game().menu.disableTouch) (this->*action)();
        return true;
    }
    return false;
}
