#include "content/online/online_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/game_context.h"
#include "online/achievement_manager.h"
#include "online/pc_platform_manager.h"
#include "online/platform_callback_dispatch.h"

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

// Built inactive and woken once set, so that it acts on the platform the scene gives it.
void BuildPlatformSelector(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("PCPlatformManager");
    object.SetActive(false);
    object.AddComponent<PCPlatformManager>().currentPlatform = DesktopPlatformOf(Game(scene.engine()).flavour);
    object.SetActive(true);
}

}  // namespace

void BuildOnlineScene(engine::Scene& scene) {
    BuildPlatformSelector(scene);
    scene.CreateObject("AchievementManager").AddComponent<AchievementManager>();
    scene.CreateObject("PlatformCallbackDispatch").AddComponent<PlatformCallbackDispatch>();
}
