#include "ui/menus_manager.h"

#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/device/device_services.h"
#include "game/round/camera_follow.h"
#include "game/round/gameplay_manager.h"
#include "online/leaderboards_manager.h"
#include "save/save_manager.h"
#include "save/stored_counter.h"
#include "ui/localized_text_table.h"
#include "ui/splash_timeline.h"
#include "ui/transition_manager.h"

namespace {

using M = MenusManager;

// How long the cover stays closed while a round is set up behind it.
constexpr float kRoundStartHold = 1.0f;
constexpr float kMenuSwitchHold = 0.5f;
// Leaving a round or the options holds longer: the saved data is stored meanwhile.
constexpr float kLongBackHold = 1.0f;
constexpr float kQuitHold = 1.0f;
constexpr float kSaveDelay = 0.5f;
constexpr int kFixedFrameRate = 60;

#if defined(__linux__) || defined(__APPLE__)
constexpr bool kLinuxOrMac = true;
#else
constexpr bool kLinuxOrMac = false;
#endif

// The saved language for a system language code ("ko", "de_AT", "zh_TW"); none for a language
// the game has no words in.
std::optional<int> LanguageForSystem(std::string_view code) {
    using L = LocalizedTextTable;
    const std::size_t separator = code.find('_');
    const std::string_view language = code.substr(0, separator);
    if (language == "zh") {
        const std::string_view region = separator == std::string_view::npos ? "" : code.substr(separator + 1);
        const bool traditional = region == "TW" || region == "HK" || region == "MO";
        return traditional ? L::kChineseTraditional : L::kChineseSimplified;
    }
    static constexpr std::pair<std::string_view, int> kLanguages[] = {
        {"en", L::kEnglish}, {"ru", L::kRussian},  {"de", L::kGerman},     {"es", L::kSpanish},
        {"fr", L::kFrench},  {"it", L::kItalian},  {"pt", L::kPortuguese}, {"ja", L::kJapanese},
        {"ko", L::kKorean},
    };
    for (const auto& [name, index] : kLanguages) {
        if (name == language) return index;
    }
    return std::nullopt;
}

}  // namespace

void MenusManager::Awake() {
    game().menusManager = this;
    for (float& best : game().save.bestChallengeTimes) best = kNeverWon;
    SetShown(&M::wideScreenFrame, true);
}

void MenusManager::Start() {
    ApplyPlatform();
    game().saveManager.LoadData();
    PickFirstLaunchLanguage();
    AddToCounter(game().save.timesOpened, 1);
    game().saveManager.SaveData();
    SetFrameRate();
    HideMenus();
}

void MenusManager::OnDestroy() {
    if (game().menusManager == this) game().menusManager = nullptr;
}

void MenusManager::OnApplicationFocus(bool hasFocus) {
    if (game().menu.platform_androidTV) {
        const float target = hasFocus ? 1.0f : 0.0f;
        if (time().timeScale != target) engine().SetTimeScale(target);
        return;
    }
    // A desktop window left mid-climb pauses as the pause menu would, so the barrier cannot
    // catch a player who is away; it stays paused until they resume.
    if (game().menu.platform_steam && !hasFocus && CanPause() && !game().menu.gamePaused) PauseGame();
}

bool MenusManager::CanPause() const { return game().round.gameOn && game().round.playerStarted; }

void MenusManager::ApplyPlatform() {
    game().menu.disableTouch = true;
    SetShown(&M::splash, true);
    SetPlatformFlags();
    ShowPlatformEntries();
}

void MenusManager::SetPlatformFlags() {
    using F = PlatformFlavour;
    switch (game().flavour) {
        case F::Desktop:
        case F::DesktopEpic:
            game().menu.platform_steam = true;
            game().menu.platform_epic = game().flavour == F::DesktopEpic;
            game().menu.platform_linux_osx = kLinuxOrMac;
            break;
        case F::Ios:
            game().menu.platform_ios = true;
            break;
        case F::Console:
            game().menu.platform_switch = true;
            break;
        case F::Android:
        case F::AndroidTv: {
            // One Android build for phones and televisions: the flavour's services tell which it runs on.
            const bool television = game().Services().television;
            game().menu.platform_androidTV = television;
            game().menu.platform_android = !television;
            // Before loading, so that a television's first launch stores vibration off.
            if (television) game().save.vibrate = 0;
            break;
        }
    }
}

void MenusManager::ShowPlatformEntries() {
    const MenuState& menu = game().menu;
    const bool phone = menu.platform_android || menu.platform_ios;
    SetEntryShown(NavigatedMenu::Main, "Button_Quit", menu.platform_steam || menu.platform_androidTV);
    SetEntryShown(NavigatedMenu::Options, "Button_Video", menu.platform_steam);
    SetEntryShown(NavigatedMenu::Options, "Button_Controls", menu.platform_steam);
    SetEntryShown(NavigatedMenu::Options, "Button_PrivacyPolicy", phone);
    // The Linux and macOS desktop options go without vibration, like televisions and the console.
    SetEntryShown(NavigatedMenu::Options, "Button_Vibrate", phone || (menu.platform_steam && !menu.platform_linux_osx));
    SetEntryShown(NavigatedMenu::EndOfRound, "Button_Sharescore", !menu.platform_switch && !menu.platform_androidTV);
    // Reached only by pointer and touch, so not where keys and remotes are all there is.
    const bool pointer = !menu.platform_switch && !menu.platform_androidTV;
    SetEntryShown(NavigatedMenu::Main, "Button_Daily", pointer);
    SetEntryShown(NavigatedMenu::EndOfRound, "Button_Replay", pointer);
    SetEntryShown(NavigatedMenu::Options, "Button_Ghost", pointer);
}

void MenusManager::PickFirstLaunchLanguage() {
    if (game().save.timesOpened != 0) return;
    if (!game().menu.platform_steam && !game().menu.platform_android && !game().menu.platform_ios && !game().menu.platform_androidTV) return;
    if (const auto language = LanguageForSystem(game().Services().locale->SystemLanguage())) game().save.language = *language;
}

// Later rows win where flags overlap.
void MenusManager::SetFrameRate() {
    engine::DisplayService& display = *game().Services().display;
    const auto apply = [&display](int framesPerSecond, bool vSync) {
        display.SetTargetFrameRate(framesPerSecond);
        display.SetVSync(vSync);
    };
    constexpr int kPlatformDefault = engine::DisplayService::kPlatformDefaultFrameRate;
    if (game().menu.platform_steam && game().save.vSync == 0) apply(kFixedFrameRate, false);
    if (game().menu.platform_steam && game().save.vSync == 1) apply(kPlatformDefault, true);
    if (game().menu.platform_android || game().menu.platform_androidTV || game().menu.platform_ios) apply(kPlatformDefault, true);
    if (game().menu.platform_switch) apply(kFixedFrameRate, true);
}

// Only the splash stays; the input lock lasts until the splash's switch has uncovered.
void MenusManager::HideMenus() {
    for (Screen menu : {&M::mainMenu, &M::gameplayMenu, &M::leaderboardsMenu, &M::optionsMenu, &M::videoMenu,
                        &M::controlsMenu, &M::challengeMenu, &M::playerSelectMenu, &M::creditsMenu, &M::thanksMenu,
                        &M::pauseMenu}) {
        SetShown(menu, false);
    }
}

void MenusManager::Update() {
    game().menu.scaler = time().deltaTime * 60.0f;
    if (input().FocusChangedThisFrame()) OnApplicationFocus(input().HasFocus());
    ServeSteamRequests();
    TogglePauseOnSignal();
    // The hidden unlock sequence is for the main menu only.
    game().controls.canEnterKCode = IsShown(&M::mainMenu);
    StepGlobalFlicker();
    ForwardSplashConfirm();
    StepGlobalGrow();
    ServeCoveredSwitches();
    NavigateMenus();
}

void MenusManager::ServeSteamRequests() {
    if (game().menu.pauseOnSteamOverlay) {
        if (!game().menu.gamePaused) PauseGame();
        game().menu.pauseOnSteamOverlay = false;
    }
    if (game().menu.destroySteamManager) {
        if (engine::GameObject* manager = steamManager.Get()) scene().Destroy(*manager);
        game().menu.destroySteamManager = false;
    }
}

void MenusManager::TogglePauseOnSignal() {
    if (!CanPause()) return;
    if (!game().controls.control_Back && !game().controls.control_Start) return;
    if (game().menu.gamePaused) {
        PauseMenuResume();
    } else {
        PauseGame();
    }
    game().controls.ControlReset();
}

void MenusManager::StepGlobalFlicker() {
    globalFlickerTimer += time().deltaTime;
    if (globalFlickerTimer <= game().menu.globalFlickerTime) return;
    game().menu.globalFlickerTime = random().Range(globalFlickerMinTime, globalFlickerMaxTime);
    game().menu.globalFlickerOn = !game().menu.globalFlickerOn;
    globalFlickerTimer = 0;
}

// While the splash runs, a confirm asks it to skip and every other signal is dropped.
void MenusManager::ForwardSplashConfirm() {
    if (!game().menu.splashBool) return;
    if (game().controls.control_Confirm) game().splash.skipSplash = true;
    game().controls.ControlReset();
}

// Turns at the first frame past either bound, so the size overshoots by at most one step.
void MenusManager::StepGlobalGrow() {
    const float step = growSpeed * game().menu.scaler;
    if (globalGrow) {
        if (game().menu.growSize > growHigh) {
            globalGrow = false;
        } else {
            game().menu.growSize += step;
        }
    } else if (game().menu.growSize < growLow) {
        globalGrow = true;
    } else {
        game().menu.growSize -= step;
    }
}

// Every request is tested in this order in the same frame; one still set after another has
// uncovered waits for the next cover.
void MenusManager::ServeCoveredSwitches() {
    if (!game().menu.transitionCovering) return;
    transitionTimer += time().deltaTime;
    // The leaderboards sign in as the main menu comes up; they act on the first call only.
    if (game().menu.splashToMainmenu && game().leaderboardsManager) game().leaderboardsManager->InitializeLeaderboards();
    ServeSwap(game().menu.splashToMainmenu, {&M::splash}, {&M::mainMenu, &M::menu_Background}, kMenuSwitchHold);
    ServeSwap(mainMenuToGameplay,
              {&M::mainMenu, &M::playerSelectMenu, &M::challengeMenu, &M::leaderboardsMenu, &M::menu_Background,
               &M::creditsMenu, &M::thanksMenu},
              {&M::gameplayMenu, &M::cameraGameplayUI}, kRoundStartHold);
    if (ServeSwap(mainMenuToOptions, {&M::mainMenu}, {&M::optionsMenu}, kMenuSwitchHold)) initializeOptions = true;
    if (ServeSwap(mainMenuToPlayerSelect, {&M::mainMenu}, {&M::playerSelectMenu}, kMenuSwitchHold)) {
        if (PlayerSelectMenu* page = playerSelectPage.Get()) page->RefreshPlayerSelectMenu();
    }
    if (ServeSwap(mainMenuToChallenge, {&M::mainMenu}, {&M::challengeMenu}, kMenuSwitchHold)) RefreshChallenges();
    ServeLeaderboardsRequest();
    ServeSwap(mainMenutoCredits, {&M::mainMenu}, {&M::creditsMenu}, kMenuSwitchHold);
    ServeSwap(quitToThanks, {&M::mainMenu, &M::menu_Background}, {&M::thanksMenu}, kMenuSwitchHold);
    ServeSwap(optionsToVideo, {&M::optionsMenu}, {&M::videoMenu}, kMenuSwitchHold);
    if (ServeSwap(optionsToControls, {&M::optionsMenu}, {&M::controlsMenu}, kMenuSwitchHold)) {
        game().customControls.customControlsMenu_Refresh = true;
    }
    ServeBackRequest();
    // The round itself is rebuilt by GameplayManager from its restart request.
    ServeSwap(game().menu.startNewRound, {}, {}, kRoundStartHold);
    ServeQuitRequest();
}

bool MenusManager::ServeSwap(bool& request, std::initializer_list<Screen> hide, std::initializer_list<Screen> show,
                             float hold) {
    if (!game().menu.transitionCovering || !request) return false;
    for (Screen screen : hide) SetShown(screen, false);
    for (Screen screen : show) SetShown(screen, true);
    if (transitionTimer <= hold) return false;
    Uncover();
    request = false;
    return true;
}

// The cover stays closed for the leaderboards manager, which opens it again once the scores
// have come, failed or timed out. A scene without one cannot fetch: the negative sound, and the
// cover opens at once.
void MenusManager::ServeLeaderboardsRequest() {
    if (!game().menu.transitionCovering || !gameplayToLeaderboards) return;
    LeaderboardsManager* leaderboards = game().leaderboardsManager;
    if (leaderboards && leaderboards->GetScores()) SwitchToLeaderboards();
    if (!leaderboards) {
        PlaySound(game(), &AudioManager::PlayNegativeSound);
        game().transition.resumeTransition = true;
    }
    gameplayToLeaderboards = false;
    game().menu.transitionCovering = false;
}

void MenusManager::ServeBackRequest() {
    if (!game().menu.transitionCovering || !back) return;
    if (!backOnce) {
        BackStep();
        backOnce = true;
    }
    if (transitionTimer <= howLongBack) return;
    Uncover();
    back = false;
    backOnce = false;
}

void MenusManager::RefreshChallenges() {
    if (ChallengeMenu* page = challengePage.Get()) page->RefreshChallengeMenu();
}

// First match wins; with no menu to leave, the cover holds for the previous howLongBack.
void MenusManager::BackStep() {
    if (IsShown(&M::gameplayMenu) && game().menu.playingSurvival) {
        game().menu.playingSurvival = false;
        ReturnFromRound(&M::mainMenu);
        game().menu.mainMenu_Selected = 1;
        return;
    }
    if (IsShown(&M::gameplayMenu) && game().menu.playingChallenge) {
        game().menu.playingChallenge = false;
        ReturnFromRound(&M::challengeMenu);
        RefreshChallenges();
        game().menu.mainMenu_Selected = 2;
        return;
    }
    if (IsShown(&M::leaderboardsMenu)) {
        ExitLeaderboards();
        return;
    }
    struct Return {
        Screen from;
        Screen to;
        float hold;
        bool save;
    };
    static constexpr Return kReturns[] = {
        {&M::creditsMenu, &M::mainMenu, kMenuSwitchHold, false},
        {&M::playerSelectMenu, &M::mainMenu, kMenuSwitchHold, false},
        {&M::challengeMenu, &M::mainMenu, kMenuSwitchHold, false},
        {&M::optionsMenu, &M::mainMenu, kLongBackHold, true},
        {&M::controlsMenu, &M::optionsMenu, kMenuSwitchHold, false},
        {&M::videoMenu, &M::optionsMenu, kMenuSwitchHold, false},
    };
    for (const Return& row : kReturns) {
        if (!IsShown(row.from)) continue;
        if (row.save) Invoke("SaveDelayed", &MenusManager::SaveDelayed, kSaveDelay);
        SetShown(row.to, true);
        SetShown(row.from, false);
        howLongBack = row.hold;
        return;
    }
}

void MenusManager::ReturnFromRound(Screen menuToShow) {
    Invoke("SaveDelayed", &MenusManager::SaveDelayed, kSaveDelay);
    game().camera.resetCamera = true;
    SetShown(&M::cameraGameplayUI, false);
    AskMusic(game(), &MusicManager::StartMenuMusic);
    SetShown(menuToShow, true);
    SetShown(&M::menu_Background, true);
    SetShown(&M::gameplayMenu, false);
    howLongBack = kLongBackHold;
}

// The request stays set: the application ends a second after the cover lets go.
void MenusManager::ServeQuitRequest() {
    if (!game().menu.transitionCovering || !quitGame) return;
    SetShown(&M::mainMenu, false);
    if (transitionTimer <= kQuitHold) return;
    for (Screen screen : {&M::splash, &M::gameplayMenu, &M::leaderboardsMenu, &M::optionsMenu, &M::videoMenu,
                          &M::controlsMenu, &M::creditsMenu, &M::thanksMenu}) {
        SetShown(screen, false);
    }
    StartRoutine(QuitApp());
    Uncover();
}

void MenusManager::Uncover() {
    transitionTimer = 0;
    game().transition.resumeTransition = true;
    game().menu.transitionCovering = false;
}

engine::Routine MenusManager::QuitApp() {
    co_await engine::Seconds(1.0f);
    game().Services().quit->Quit();
}

namespace {

// The position of `kind` among the pages and of the entry named `name` in it.
std::optional<std::pair<std::size_t, std::size_t>> EntryIndex(std::span<const MenuPage> pages, NavigatedMenu kind,
                                                             std::string_view name) {
    const MenuPage* page = FindPage(pages, kind);
    const MenuEntry* entry = page ? page->EntryNamed(name) : nullptr;
    if (!entry) return std::nullopt;
    return std::pair{static_cast<std::size_t>(page - pages.data()), static_cast<std::size_t>(entry - page->entries.data())};
}

}  // namespace

engine::ObjectHandle MenusManager::EntryButton(NavigatedMenu page, std::string_view entryName) const {
    const auto at = EntryIndex(game().menuPages, page, entryName);
    if (!at || at->first >= entryButtons.size()) return {};
    return entryButtons[at->first][at->second];
}

void MenusManager::SetEntryButton(NavigatedMenu page, std::string_view entryName, engine::ObjectHandle button) {
    const std::span<const MenuPage> pages = game().menuPages;
    const auto at = EntryIndex(pages, page, entryName);
    if (!at) throw std::out_of_range("menu page has no entry \"" + std::string(entryName) + "\"");
    if (entryButtons.size() != pages.size()) {
        entryButtons.resize(pages.size());
        for (std::size_t index = 0; index < pages.size(); ++index) entryButtons[index].resize(pages[index].entries.size());
    }
    entryButtons[at->first][at->second] = button;
}

void MenusManager::SetEntryShown(NavigatedMenu page, std::string_view entryName, bool shown) {
    engine::SetShown(EntryButton(page, entryName), shown);
}

MenuAction MenusManager::ActionFor(std::string_view buttonName) const {
    for (const MenuPage& page : game().menuPages) {
        for (const MenuEntry& entry : page.entries) {
            if (const MenuAction action = entry.ActionNamed(buttonName)) return action;
        }
    }
    return nullptr;
}

bool MenusManager::IsShown(Screen screen) const {
    const engine::GameObject* object = (this->*screen).Get();
    return object && object->ActiveSelf();
}

void MenusManager::SetShown(Screen screen, bool shown) {
    engine::SetShown(this->*screen, shown);
}
