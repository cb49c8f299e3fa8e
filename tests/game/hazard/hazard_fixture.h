#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/hazards/enemy_templates.h"
#include "game/game_context.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/round/gameplay_manager.h"
#include "game/round/tutorial.h"
#include "ui/menus_manager.h"

// A piece to hang hazards on, the hazard templates, fresh records and the log kept for reading.
// Rounds default to challenges, where hazards keep their template values; tests that want the
// survival draws switch it.
class HazardFixture : public testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    HazardFixture() {
        game().menu.playingChallenge = true;
        engine.physics().SetGravity({0.0f, 0.0f});
        RegisterEnemyTemplates(engine.scene());
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logLines.push_back(line); });
    }
    ~HazardFixture() override { engine::Log::SetSink({}); }

    void PlaySurvival() {
        game().menu.playingChallenge = false;
        game().menu.playingSurvival = true;
    }

    void Frame(float dt = kFrame) {
        game().menu.scaler = dt * 60.0f;
        engine.Frame(dt);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // One frame of exactly one physics step.
    void PhysicsFrame() { Frame(engine::Time::kFixedDeltaTime); }

    engine::GameObject& Hazard(const std::string& templateName, glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject& hazard = engine.scene().Instantiate(templateName, &piece);
        hazard.transform.localPosition = position;
        return hazard;
    }
    template <class T>
    T& HazardComponent(const std::string& templateName, glm::vec3 position = glm::vec3(0.0f)) {
        return *Hazard(templateName, position).GetComponent<T>();
    }

    // A body the hazards take for the player: mass 1, no drag, so a force F over one step gives
    // a velocity of F × 0.02.
    engine::GameObject& PlayerStandIn(glm::vec3 position) {
        engine::GameObject& player = engine.scene().CreateObject("Player");
        player.tag = "Player";
        player.transform.localPosition = position;
        auto& body = player.AddComponent<engine::Rigidbody2D>();
        body.SetLinearDrag(0.0f);
        body.SetFixedRotation(true);
        player.AddComponent<engine::CircleCollider2D>(0.3f);
        return player;
    }

    bool Logged(const std::string& line) const {
        for (const std::string& logged : logLines) {
            if (logged == line) return true;
        }
        return false;
    }

    GameContext& game() { return Game(engine); }

    engine::Engine engine{11};
    engine::GameObject& piece = engine.scene().CreateObject("Piece");
    std::vector<std::string> logLines;
};
