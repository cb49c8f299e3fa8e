/*
 * Requests the launch round, sets the daily flag to match, then destroys its own object.
 */
#include "app/start_round_on_launch.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace app {

void StartRoundOnLaunch::Start() {
    RequestRoundFromCommandLine(game(), request.mode, request.challenge);
    game().daily.playingDaily = request.daily;
    scene().Destroy(gameObject());
}

}  // namespace app
