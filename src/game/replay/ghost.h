#pragma once

#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "game/game_component.h"
#include "game/replay/replay_service.h"

class RoundRecorder;

// A faint copy of the player's best round of the mode climbs beside the player: that round's
// recording plays in an engine of its own, kept level with this round's time, and this object
// stands where its character stands. It has no body and touches nothing; the saved option
// `ghost` turns it off.
class Ghost : public GameComponent {
public:
    // One look per character, hidden; the ghost shows the one its round was played with.
    std::vector<engine::ObjectHandle> looks;

    void Update() override;

private:
    void FollowNewRound(const RoundRecorder& recorder);
    void ShowLook(int character);

    std::unique_ptr<ReplayRun> run;
    int followedRound = 0;
    int character = 0;
};
