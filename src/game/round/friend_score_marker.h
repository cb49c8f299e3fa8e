#pragma once

#include <string>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class TextLabel;
}

// Another player's distance standing on the survival track; it bursts once the round's score
// passes it. A child of the track container, so a reset clears the marks not yet passed.
class FriendScoreMarker : public GameComponent {
public:
    engine::ComponentRef<engine::TextLabel> mFriendName;
    // In score units.
    float mScore = 0;
    std::string beatScoreParticle;

    // Puts the mark at the height of `score` with the name `user` and shows it.
    void SetData(float score, const std::string& user);

    void Update() override;
};
