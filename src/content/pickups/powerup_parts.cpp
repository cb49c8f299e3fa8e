/*
 * Adds two hidden parts to a character: a ring of blades with a trigger area, and a long capsule
 * body. Each has a holder that stays active and carries the component, with the visible part as a
 * child switched off at first. The component gets a handle to that child, so it can show it while
 * its own object keeps running.
 */
#include "content/pickups/powerup_parts.h"

#include "content/characters/character_shapes.h"
#include "content/pickups/pickup_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazard/powerup_blade.h"
#include "game/hazard/powerup_long.h"

namespace {

using character_shapes::Child;
using character_shapes::Paint;
using character_shapes::Shape;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;

// In the character's own units (about 5.1 to a world unit at its grown scale); its body has a
// radius of 2.4 and is drawn at order 110.
constexpr float kBladeReach = 4.2f;
// Spaced evenly, so six blades stand 60 degrees apart.
constexpr int kBladeCount = 6;
constexpr int kBladeOrder = 108;
constexpr int kLongOrder = 109;
constexpr Color kBladeColor{1.0f, 0.3f, 0.95f, 1.0f};

void BuildBlade(Scene& scene, GameObject& player) {
    GameObject& holder = Child(scene, "Blade", player);
    auto& collider = holder.AddComponent<engine::CircleCollider2D>(kBladeReach);
    collider.SetTrigger(true);
    // Off together with the look, or the unseen blade would already touch hazards.
    collider.SetEnabled(false);
    GameObject& look = Child(scene, "BladeActual", holder);
    Paint(look, character_shapes::Ring(2.0f * kBladeReach - 1.6f, 0.3f), kBladeColor.WithAlpha(0.8f), kBladeOrder);
    for (int blade = 0; blade < kBladeCount; ++blade) {
        GameObject& arm = Child(scene, "Arm", look);
        // The arm turns about the ring's centre and the edge sits up along it, so each blade moves
        // outward and points away from the character.
        arm.transform.SetLocalEulerZ(360.0f * static_cast<float>(blade) / kBladeCount);
        GameObject& edge = Child(scene, "Edge", arm, {0.0f, kBladeReach - 0.6f, 0.0f});
        Paint(edge, Shape(ShapeKind::Triangle, {1.1f, 1.3f}), kBladeColor, kBladeOrder);
    }
    look.SetActive(false);
    auto& bladeComponent = holder.AddComponent<Powerup_Blade>();
    bladeComponent.blade_Actual = look.Handle();
    bladeComponent.blade_collider = &collider;
    bladeComponent.hitEnemy = kHitEnemyTemplate;
}

void BuildLongBody(Scene& scene, GameObject& player, Color bodyColor) {
    GameObject& holder = Child(scene, "Long", player);
    GameObject& body = Child(scene, "LongActual", holder);
    // Narrower than the body's diameter of 4.8 but over twice as long, so it shows above and below
    // it.
    Paint(body, Shape(ShapeKind::Capsule, {4.0f, 10.5f}), bodyColor.WithAlpha(0.85f), kLongOrder);
    body.SetActive(false);
    holder.AddComponent<Powerup_Long>().long_Actual = body.Handle();
}

}  // namespace

void AttachPowerupParts(Scene& scene, GameObject& player, Color bodyColor) {
    BuildBlade(scene, player);
    BuildLongBody(scene, player, bodyColor);
}
