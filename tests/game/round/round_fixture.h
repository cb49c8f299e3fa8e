#pragma once

#include <gtest/gtest.h>

#include "content/characters/character_templates.h"
#include "game/game_context.h"
#include "content/levels/level_piece_builder.h"
#include "content/test_levels.h"
#include "content/tutorial_content.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/round/camera_follow.h"
#include "game/round/camera_shake_new.h"
#include "game/round/gameplay_manager.h"
#include "game/round/player.h"
#include "game/round/tutorial.h"
#include "save/save_manager.h"
#include "ui/menus_manager.h"
#include "ui/new_unlock.h"
#include "ui/transition_manager.h"


// A round without menus: the track container, the character templates and the starting piece,
// every record fresh. Frames set the frame scale the way the menus would.
class RoundFixture : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Frames from the player's creation until it has grown in (2.7125 s).
    static constexpr int kGrowFrames = 163;

    RoundFixture() {
        engine::Scene& scene = engine.scene();
        RegisterCharacterTemplates(scene);
        RegisterLevelPieces(scene, TestLevels().pieces);
        BuildTutorial(scene);  // the characters show its hint once grown in
        track.tag = "Levelpieces";
    }


    void Frame() {
        game().menu.scaler = kFrame * 60.0f;
        engine.Frame(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A character placed by hand, as StartRound would, and grown in.
    Player& GrownPlayer(int number = 0) {
        Player& player = SpawnPlayer(number);
        Frames(kGrowFrames);
        return player;
    }
    // The saved choice names the character, as it does for a round.
    Player& SpawnPlayer(int number = 0) {
        (game().menu.playingChallenge ? game().save.currentChallenge : game().save.currentPlayer) = number;
        engine::GameObject& object = engine.scene().Instantiate(CharacterTemplateName(number), {0.0f, -3.0f, 0.0f});
        playerObject = object.Handle();
        return *object.GetComponent<Player>();
    }
    bool PlayerAlive() const { return static_cast<bool>(playerObject); }

    GameContext& game() { return Game(engine); }

    engine::Engine engine{1};
    engine::GameObject& track = engine.scene().CreateObject("Levelpieces");
    engine::ObjectHandle playerObject;
};
