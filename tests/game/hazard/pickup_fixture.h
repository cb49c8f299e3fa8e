#pragma once

#include <string>

#include "content/pickups/pickup_templates.h"
#include "game/game_context.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "game/hazard/screen_bounds_define.h"
#include "game/round/round_fixture.h"

// A round without a round component: the track container, a camera of half-height 8 on a 16:9
// screen, the pickup templates, no gravity. Stand-ins take the player's and the hazards' places.
class PickupFixture : public RoundFixture {
protected:
    static constexpr float kHalfHeight = 8.0f;

    PickupFixture() {
        RegisterPickupTemplates(engine.scene());
        engine.physics().SetGravity({0.0f, 0.0f});
        camera.AddComponent<engine::Camera>().orthographicSize = kHalfHeight;
        camera.transform.localPosition = {0.0f, 0.0f, -10.0f};
        game().round.gameOn = true;
        game().menu.playingSurvival = true;
    }

    // A body tagged "Player", held where it is put.
    engine::GameObject& StandInPlayer(glm::vec2 at, float radius = 0.4f) {
        engine::GameObject& object = engine.scene().CreateObject("StandInPlayer");
        object.tag = "Player";
        object.transform.localPosition = {at, 0.0f};
        object.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.0f);
        object.AddComponent<engine::CircleCollider2D>(radius);
        return object;
    }
    // A static solid part tagged "Enemy" (or `tag`), as hazards carry.
    engine::GameObject& StandInEnemy(glm::vec2 at, const std::string& tag = "Enemy") {
        engine::GameObject& object = engine.scene().CreateObject("StandInEnemy", &track);
        object.tag = tag;
        object.transform.localPosition = {at, 0.0f};
        object.AddComponent<engine::BoxCollider2D>(glm::vec2(0.5f));
        return object;
    }
    int TrackChildrenNamed(const std::string& name) const {
        int count = 0;
        for (const engine::GameObject* child : track.Children()) count += child->name == name ? 1 : 0;
        return count;
    }
    engine::GameObject* TrackChildNamed(const std::string& name) const {
        for (engine::GameObject* child : track.Children()) {
            if (child->name == name) return child;
        }
        return nullptr;
    }

    engine::GameObject& camera = engine.scene().CreateObject("Main Camera");
};
