#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/levels/level_loader.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "game/game_context.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input_source.h"
#include "game/round/gameplay_manager.h"
#include "game/round/player.h"
#include "ui/menus_manager.h"
#include "ui/round_start_request.h"

// The same track with every spawner and placed hazard taken off, for measuring the bare climb.
inline LevelData WithoutHazards(LevelData levels) {
    for (PieceDefinition& piece : levels.pieces) {
        piece.spawners.clear();
        piece.hazards.clear();
    }
    return levels;
}

// Plays survival the way a patient player does: it taps only when the meter is near its top and
// the tap would point within a couple of degrees of straight up, leaning slightly back toward the
// corridor's centre line. It only ever decides when to tap. Shared by the tests and the benchmarks.
class SurvivalBot {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The aim moves 2 degrees a frame, so every swing past the chosen heading offers a frame or two.
    static constexpr float kAimTolerance = 2.0f;
    // The meter runs from 0.1 to 1.
    static constexpr float kMeterThreshold = 0.85f;
    // Degrees of lean per unit off the centre line: a tap a degree or two off drifts the climb
    // sideways, and the early pieces leave only the middle open.
    static constexpr float kLeanPerUnit = 6.0f;
    static constexpr float kMaxLean = 8.0f;

    // Stops tapping once the round has built this many pieces (negative: never stops).
    int stopAtDifficulty = -1;

    explicit SurvivalBot(engine::Engine& engine) : engine(engine) {}

    // From now on it taps Space through the engine's input, as a player would, so that its
    // rounds are recorded with their input; otherwise it raises the confirm signal itself.
    void TapWithKeys() {
        engine.SetInputSource(&keys);
        usingKeys = true;
    }

    GameContext& game() const { return Game(engine); }

    // On a scene made by BuildGameScene: runs the first frame, then enters survival as --start does.
    void StartSurvival() {
        engine.Frame(kFrame);
        RequestRoundFromCommandLine(game(), RoundMode::Survival);
    }
    // The same for challenge `number`, as --start challenge:N does.
    void StartChallenge(int number) {
        engine.Frame(kFrame);
        RequestRoundFromCommandLine(game(), RoundMode::Challenge, number);
    }

    // Decides, then lets the game run one frame.
    void Step() {
        Decide();
        engine.Frame(kFrame);
        roundSeen = roundSeen || game().round.gameOn;
    }

    // Taps, or not, for the coming frame.
    void Decide() {
        roundSeen = roundSeen || game().round.gameOn;
        if (const Player* player = RoundPlayer(); player && WantsToTap(*player)) Tap();
    }

    // The round it played has ended (not merely not begun yet).
    bool RoundEnded() { return roundSeen && !game().round.gameOn; }
    // The end-of-round retry, once its buttons take taps again.
    bool CanRetry() { return RoundEnded() && !game().menu.disableTouch; }
    void Retry() {
        game().menusManager->Retry();
        roundSeen = false;
    }
    // Retry as a player does: Space on the end-of-round screen, whose selection rests on Retry.
    void RetryWithKeys() {
        keys.tapNextFrame = true;
        roundSeen = false;
    }

    // The scan of the scene runs only when the player found last is gone or no longer the one
    // the tag names (the handle's generation tells a freed slot).
    Player* RoundPlayer() {
        engine::GameObject* object = player.Get();
        if (!object || !object->ActiveInHierarchy() || object->tag != "Player") {
            object = engine.scene().FindWithTag("Player");
            player = object ? object->Handle() : engine::ObjectHandle();
        }
        return object ? object->GetComponent<Player>() : nullptr;
    }

private:
    // A Space press in the frame it is asked for, let go in the next.
    struct Keys final : engine::InputSource {
        bool tapNextFrame = false;
        bool down = false;

        engine::InputPollResult Poll(engine::InputState& state) override {
            if (down) state.OnKeyUp(engine::KeyCode::Space);
            down = std::exchange(tapNextFrame, false);
            if (down) state.OnKeyDown(engine::KeyCode::Space);
            return {};
        }
    };

    void Tap() {
        if (usingKeys) {
            keys.tapNextFrame = true;
        } else {
            game().controls.control_Confirm = true;
        }
    }

    // Degrees from straight up, counter-clockwise, in (-180, 180].
    static float Wrapped(float degrees) {
        const float turned = std::fmod(degrees, 360.0f);
        return turned > 180.0f ? turned - 360.0f : turned <= -180.0f ? turned + 360.0f : turned;
    }

    bool Stopped() { return stopAtDifficulty >= 0 && game().round.survivalDifficulty >= stopAtDifficulty; }

    bool WantsToTap(const Player& player) {
        if (!game().round.gameOn || player.playerGrowing || player.playerDead || Stopped()) return false;
        if (player.playerBoostCurrent < kMeterThreshold) return false;
        const engine::Transform& body = player.gameObject().transform;
        // Turning counter-clockwise pushes toward -x, so a character right of the centre leans left.
        const float wanted = std::clamp(body.Position().x * kLeanPerUnit, -kMaxLean, kMaxLean);
        return std::abs(Wrapped(body.EulerZ() + player.playerRotation) - wanted) <= kAimTolerance;
    }

    engine::Engine& engine;
    bool roundSeen = false;
    engine::ObjectHandle player;
    Keys keys;
    bool usingKeys = false;
};
