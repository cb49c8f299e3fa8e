#pragma once

#include "app/start_request.h"
#include "game/game_component.h"

namespace app {

// Asks for the round that --start names, then removes itself. It starts after the menus,
// which were created first, so the saved data its request changes is already loaded.
class StartRoundOnLaunch : public GameComponent {
public:
    explicit StartRoundOnLaunch(StartRequest request) : request(request) {}
    void Start() override;

private:
    StartRequest request;
};

}  // namespace app
