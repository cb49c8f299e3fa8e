/*
 * Stands a named mark at a score's height, then waits for the round's score to exceed it, when it
 * sets off sounds, vibration and an optional particle and destroys itself.
 */
#include "game/round/friend_score_marker.h"

#include "audio/audio_manager.h"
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

void FriendScoreMarker::Update() {
    // An equal score is not enough: a mark at 12.5 still stands at 12.5.
    if (mScore >= game().round.currentRoundScore) return;
    PlaySound(game(), &AudioManager::PlayLineSmashExplode);
    PlaySound(game(), &AudioManager::PlayBestLastRound);
    ControllerVibrate::Vibrate(game(), true);
    if (!beatScoreParticle.empty()) {
        scene().Instantiate(beatScoreParticle, transform().Position(), gameObject().Parent());
    }
    scene().Destroy(gameObject());
}
