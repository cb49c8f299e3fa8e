#pragma once

#include <cstdint>

#include "engine/core/object_handle.h"
#include "game/game_component.h"

class EOSSDKComponent;

// Which desktop online service the build uses; phones, televisions and the console use none.
enum class Platform : int32_t { NONE = -1, STEAM = 0, EOS = 1 };

// Says which desktop service the build uses and switches on that service's object when the scene
// starts. Every build's scene holds one, so the achievements can always ask it.
class PCPlatformManager : public GameComponent {
public:
    Platform currentPlatform = Platform::NONE;
    engine::ObjectHandle steamManager;
    engine::ObjectHandle eosManager;

    void Awake() override;
    void OnDestroy() override;

    // False without a selector in the scene.
    static bool IsPlatformEOS(const GameContext& game);
    // The Epic component on eosManager; null without one.
    static EOSSDKComponent* GetEOSDKComp(const GameContext& game);
};
