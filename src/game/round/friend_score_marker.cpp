#include "game/round/friend_score_marker.h"

#include "controls/controller_vibrate.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/text_label.h"
#include "game/round/gameplay_manager.h"

void FriendScoreMarker::SetData(float score, const std::string& user) {
    SetText(mFriendName, user);
    mScore = score;
    transform().SetPosition({0.0f, score * RoundState::kHeightPerScoreUnit, 0.0f});
    gameObject().SetActive(true);
}

// The smash sound and the mark's sound join once the sound effect player exists.
void FriendScoreMarker::Update() {
    if (mScore >= game().round.currentRoundScore) return;
    ControllerVibrate::Vibrate(game(), true);
    if (!beatScoreParticle.empty()) {
        scene().Instantiate(beatScoreParticle, transform().Position(), gameObject().Parent());
    }
    scene().Destroy(gameObject());
}
