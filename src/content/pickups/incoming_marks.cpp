#include "content/pickups/incoming_marks.h"

#include "content/characters/character_shapes.h"
#include "content/pickups/spawn_incoming_mark.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/edge_trigger_body.h"
#include "game/hazard/fade_once_in_screen.h"
#include "game/hazard/incoming_enemy_trail_fade.h"
#include "game/hazard/incoming_powerup_trail_fade.h"

namespace {

using character_shapes::Paint;
using character_shapes::Shape;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;

// Behind the hazards and pickups, above the track's floor.
constexpr int kStreakOrder = 60;
constexpr int kRingOrder = 95;

// The hazards' warm red, so the streak reads as danger before the hazard is seen.
constexpr Color kEnemyWarning{1.0f, 0.4f, 0.3f, 1.0f};
constexpr Color kPickupFlash{0.95f, 0.95f, 1.0f, 1.0f};

// A tall thin streak centred on the hazard: its lower end shows first as the view climbs.
constexpr float kEnemyStreakLength = 4.0f;
constexpr float kPickupStreakThickness = 0.08f;

constexpr float kRingDelay = 1.0f;
constexpr float kRingFade = 0.5f;

GameObject& BuildEnemyStreak(Scene& scene) {
    GameObject& streak = scene.CreateObject(kIncomingEnemyStreakTemplate);
    Paint(streak, Shape(ShapeKind::Capsule, {0.14f, kEnemyStreakLength}), kEnemyWarning, kStreakOrder);
    streak.AddComponent<IncomingEnemyTrailFade>();
    return streak;
}

GameObject& BuildPickupStreak(Scene& scene) {
    GameObject& streak = scene.CreateObject(kIncomingPowerupStreakTemplate);
    // One unit long, so its x scale is its width across the track.
    Paint(streak, Shape(ShapeKind::Rectangle, {1.0f, kPickupStreakThickness}), kPickupFlash, kStreakOrder);
    streak.AddComponent<IncomingPowerupTrailFade>();
    return streak;
}

}  // namespace

void RegisterIncomingMarks(Scene& scene) {
    scene.RegisterTemplate(kIncomingEnemyStreakTemplate, BuildEnemyStreak);
    scene.RegisterTemplate(kIncomingPowerupStreakTemplate, BuildPickupStreak);
}

void AnnounceIncomingEnemy(Scene& scene, GameObject& hazard, float ringDiameter) {
    hazard.AddComponent<SpawnIncomingMark>().mark = kIncomingEnemyStreakTemplate;
    GameObject& ring = scene.CreateObject("IncomingRing", &hazard);
    Paint(ring, character_shapes::Ring(ringDiameter, ringDiameter * 0.06f), kEnemyWarning, kRingOrder);
    ring.AddComponent<engine::EdgeTriggerBody>();
    auto& fade = ring.AddComponent<FadeOnceInScreen>();
    fade.howLongBeforeFadeStarts = kRingDelay;
    fade.howFastObjectFades = kRingFade;
}
