/*
 * Registers itself as the scene's desktop-service selector, turns on the object of the chosen
 * service, and answers static queries that fall back to false or null while no selector is
 * registered.
 */
#include "online/pc_platform_manager.h"

#include "engine/core/game_object.h"
#include "online/eos_sdk_component.h"

// The other service's object keeps whatever the scene gave it.
void PCPlatformManager::Awake() {
    game().pcPlatformManager = this;
    if (currentPlatform == Platform::EOS) engine::SetShown(eosManager, true);
    if (currentPlatform == Platform::STEAM) engine::SetShown(steamManager, true);
}

void PCPlatformManager::OnDestroy() {
    // Leaves the pointer alone when another selector has replaced this one.
    if (game().pcPlatformManager == this) game().pcPlatformManager = nullptr;
}

bool PCPlatformManager::IsPlatformEOS(const GameContext& game) {
    return game.pcPlatformManager && game.pcPlatformManager->currentPlatform == Platform::EOS;
}

EOSSDKComponent* PCPlatformManager::GetEOSDKComp(const GameContext& game) {
    const engine::GameObject* object = game.pcPlatformManager ? game.pcPlatformManager->eosManager.Get() : nullptr;
    return object ? object->GetComponent<EOSSDKComponent>() : nullptr;
}
