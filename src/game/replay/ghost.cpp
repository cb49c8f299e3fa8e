/*
 * Watches the recorder's round counter: when it changes, the old run is dropped and a new one
 * starts from the best recording that matches the round's header. While the round is on, each
 * frame advances that run to the recorder's time and copies its character's pose to this object;
 * without a pose the looks are hidden.
 */
#include "game/replay/ghost.h"

#include "engine/core/game_object.h"
#include "game/replay/round_recorder.h"

void Ghost::Update() {
    const RoundRecorder* recorder = game().roundRecorder;
    if (recorder && recorder->RoundsBegun() != followedRound) FollowNewRound(*recorder);
    if (run && round().gameOn) run->AdvanceTo(recorder->RoundSeconds());
    const std::optional<CharacterPose> pose = run && round().gameOn ? run->Character() : std::nullopt;
    if (!pose) {
        ShowLook(-1);
        return;
    }
    transform().SetPosition(pose->position);
    transform().SetEulerZ(pose->turnDegrees);
    transform().localScale = pose->scale;
    ShowLook(character);
}

void Ghost::FollowNewRound(const RoundRecorder& recorder) {
    // Noted before the early returns, so a round without a ghost is looked up once, not each
    // frame.
    followedRound = recorder.RoundsBegun();
    run.reset();
    ReplayService* replays = game().Services().replays;
    const Recording* playing = recorder.CurrentRound();
    if (save().ghost == 0 || !replays || !playing) return;
    const Recording* best = game().recordings.Best(playing->header);
    if (!best) return;
    run = replays->PlayBeside(*best);
    character = best->header.character;
}

// -1 hides every look.
void Ghost::ShowLook(int shown) {
    for (std::size_t index = 0; index < looks.size(); ++index) {
        if (engine::GameObject* look = looks[index].Get()) look->SetActive(static_cast<int>(index) == shown);
    }
}
