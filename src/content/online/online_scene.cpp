#include "content/online/online_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "online/achievement_manager.h"
#include "online/eos_sdk_component.h"
#include "online/online_services.h"
#include "online/pc_platform_manager.h"
#include "online/platform_callback_dispatch.h"
#include "online/steam_leaderboards.h"
#include "online/steam_manager.h"
#include "online/steam_stats_and_achievements.h"
#include "ui/menus_manager.h"

namespace {

Platform DesktopPlatformOf(PlatformFlavour flavour) {
    switch (flavour) {
        case PlatformFlavour::Desktop: return Platform::STEAM;
        case PlatformFlavour::DesktopEpic: return Platform::EOS;
        case PlatformFlavour::Android:
        case PlatformFlavour::AndroidTv:
        case PlatformFlavour::Ios:
        case PlatformFlavour::Console: break;
    }
    return Platform::NONE;
}

// Off until the selector switches it on; the menus destroy it as the game quits.
engine::GameObject& BuildSteamObject(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("SteamManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<SteamManager>();
    manager.m_Leaderboards = &object.AddComponent<SteamLeaderboards>();
    manager.m_StatsAndAchievements = &object.AddComponent<SteamStatsAndAchievements>();
    return object;
}

// Set up as the Epic settings say, secrets and launcher arguments included; off until the
// selector switches it on.
engine::GameObject& BuildEpicObject(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("EOSManager");
    object.SetActive(false);
    auto& component = object.AddComponent<EOSSDKComponent>();
    const OnlineServices* online = Game(scene.engine()).Services().online.get();
    if (!online) return object;
    const EpicSettings& epic = online->epic;
    component.currentEnviro = epic.configured.currentEnvironment;
    component.environmentIds = epic.configured.environments;
    component.PlayInEditor = epic.configured.developerLogin;
    component.m_ProductName = epic.configured.productName;
    component.m_ProductVersion = epic.configured.productVersion;
    component.m_ProductId = epic.configured.productId;
    component.m_ClientId = epic.configured.clientId;
    component.m_ClientSecret = epic.clientSecret;
    component.developerCredentialName = epic.developerCredentialName;
    component.developerToolAddress = epic.configured.developerToolAddress;
    component.commandLine = epic.launcherArguments;
    return object;
}

// Built inactive and woken once set, so that it acts on the platform the scene gives it.
void BuildPlatformSelector(engine::Scene& scene, engine::GameObject& steam, engine::GameObject& epic) {
    engine::GameObject& object = scene.CreateObject("PCPlatformManager");
    object.SetActive(false);
    auto& selector = object.AddComponent<PCPlatformManager>();
    // A game without online services (a replay) starts no platform's: nothing of it is online.
    GameContext& game = Game(scene.engine());
    selector.currentPlatform = game.Services().online ? DesktopPlatformOf(game.flavour) : Platform::NONE;
    selector.steamManager = steam.Handle();
    selector.eosManager = epic.Handle();
    object.SetActive(true);
}

}  // namespace

void BuildOnlineScene(engine::Scene& scene, MenusManager& menus) {
    engine::GameObject& steam = BuildSteamObject(scene);
    menus.steamManager = steam.Handle();
    BuildPlatformSelector(scene, steam, BuildEpicObject(scene));
    scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
    scene.CreateObject("PlatformCallbackDispatch").AddComponent<PlatformCallbackDispatch>();
}
