/*
 * Builds the pickups that cross the track, the sprays they leave, the bomb's blast and the badge
 * beside an effect's countdown. One table, Kinds(), drives it all: each entry gives a template
 * name, the Powerup flag to set, the look and the timed effect. RegisterPickupTemplates hands the
 * scene one builder for the pickup and one for its burst per entry, and objects refer to each
 * other's templates by name. A new kind therefore needs a table entry, and its name, burst and
 * badge follow from that.
 */
#include "content/pickups/pickup_templates.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "content/characters/character_shapes.h"
#include "content/pickups/incoming_marks.h"
#include "content/pickups/spawn_incoming_mark.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazard/powerup.h"
#include "game/hazard/powerup_bomb_explode.h"

namespace {

using character_shapes::Child;
using character_shapes::Paint;
using character_shapes::RegularPolygon;
using character_shapes::Shape;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeSpec;

// Above the track and its hazards, below the character (100 and up).
constexpr int kGlowOrder = 96;
// Rim, body and icon take consecutive orders. BuildEffectBadge counts from the rim, so the rim has
// to stay the lowest of the three.
constexpr int kRimOrder = 97;
constexpr int kBodyOrder = 98;
constexpr int kIconOrder = 99;
// Blast and sparks are drawn over the character's body, which sits at 110, while the pickups stay
// beneath it.
constexpr int kBlastOrder = 125;
constexpr int kSparkOrder = 130;

constexpr Color kIconWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kBombShell{0.16f, 0.15f, 0.2f, 1.0f};
// Partly transparent, so that the track can be seen through the growing blast.
constexpr Color kBlastColor{1.0f, 0.55f, 0.2f, 0.45f};
constexpr Color kHitColor{1.0f, 0.45f, 0.35f, 1.0f};

// The trigger area, a little larger than the drawn body so a near touch counts.
constexpr float kPickupRadius = 0.7f;
// Units per 1/60 s: about two seconds across the corridor, so a player can time a fwump to meet it.
constexpr float kCrossingSpeed = 0.06f;
// The blast is one unit across at scale 1; it grows to the component's howBigToGrow.
constexpr float kBlastRadius = 0.5f;

using IconBuilder = void (*)(Scene&, GameObject&);

// `color` tints the rim, the glow and the burst, `bodyColor` only the body; the bomb needs both,
// with its dark shell inside an orange rim. `flag` points to the one Powerup member that
// BuildPickup sets to true.
struct PickupKind {
    const char* name;
    bool Powerup::*flag;
    ShapeSpec body;
    Color color;
    Color bodyColor;
    IconBuilder icon;
    // The timed effect it starts; the bomb starts none.
    std::optional<PowerUpEffect> effect;
};

// `at` is the bar's centre and `turn` its angle in degrees, counter-clockwise.
void Bar(Scene& scene, GameObject& icon, glm::vec2 size, glm::vec3 at, float turn = 0.0f) {
    GameObject& bar = Child(scene, "Bar", icon, at);
    bar.transform.SetLocalEulerZ(turn);
    ShapeSpec shape = Shape(ShapeKind::RoundedRectangle, size);
    // Taken from the shorter side, so that thin bars keep a valid rounding: a bar of 0.09 by 0.4
    // gets 0.036, less than half its width.
    shape.cornerRadius = 0.4f * std::min(size.x, size.y);
    Paint(bar, shape, kIconWhite, kIconOrder);
}

// Points up at a turn of 0; StretchIcon turns its lower one by 180 to point down.
void Arrowhead(Scene& scene, GameObject& icon, glm::vec3 at, float turn) {
    GameObject& head = Child(scene, "Arrowhead", icon, at);
    head.transform.SetLocalEulerZ(turn);
    Paint(head, Shape(ShapeKind::Triangle, {0.46f, 0.3f}), kIconWhite, kIconOrder);
}

// Clock hands at a quarter past twelve.
void ClockIcon(Scene& scene, GameObject& icon) {
    // Each hand is shifted by a little less than half its length, so its inner end passes the
    // centre: this one spans -0.04 to 0.36. The hub, 0.08 in radius, covers both inner ends.
    Bar(scene, icon, {0.09f, 0.4f}, {0.0f, 0.16f, 0.0f});
    Bar(scene, icon, {0.3f, 0.09f}, {0.12f, 0.0f, 0.0f});
    Paint(Child(scene, "Hub", icon), Shape(ShapeKind::Circle, {0.16f, 0.16f}), kIconWhite, kIconOrder);
}

// An arrow rising: weight lifted off.
void RiseIcon(Scene& scene, GameObject& icon) {
    Arrowhead(scene, icon, {0.0f, 0.18f, 0.0f}, 0.0f);
    Bar(scene, icon, {0.14f, 0.36f}, {0.0f, -0.12f, 0.0f});
}

// A four-pointed glint, the blade's edge.
void GlintIcon(Scene& scene, GameObject& icon) {
    for (float turn : {0.0f, 90.0f}) {
        GameObject& ray = Child(scene, "Ray", icon);
        ray.transform.SetLocalEulerZ(turn);
        ShapeSpec diamond = Shape(ShapeKind::Polygon, {0.2f, 0.8f});
        // The corners are in the same units as the size and reach exactly its edges, 0.4 up and
        // 0.1 sideways. The second ray is the same diamond turned by 90 degrees.
        diamond.points = {{0.0f, 0.4f}, {-0.1f, 0.0f}, {0.0f, -0.4f}, {0.1f, 0.0f}};
        Paint(ray, diamond, kIconWhite, kIconOrder);
    }
}

// Pause bars: the barrier holds.
void HoldIcon(Scene& scene, GameObject& icon) {
    // Centres at 0.13 either side and a width of 0.14 leave a gap of 0.12 between the bars.
    for (float side : {-1.0f, 1.0f}) Bar(scene, icon, {0.14f, 0.46f}, {side * 0.13f, 0.0f, 0.0f});
}

// A lit fuse on the shell and a shine on its face.
void FuseIcon(Scene& scene, GameObject& icon) {
    // Leaning right by 35 degrees, the fuse starts near (0.17, 0.38), inside the shell's radius of
    // 0.5, and ends near (0.35, 0.62), just under the spark. Moving one means moving the other.
    Bar(scene, icon, {0.1f, 0.3f}, {0.26f, 0.5f, 0.0f}, -35.0f);
    GameObject& spark = Child(scene, "Spark", icon, {0.36f, 0.66f, 0.0f});
    Paint(spark, Shape(ShapeKind::Glow, {0.5f, 0.5f}), {1.0f, 0.85f, 0.3f, 1.0f}, kIconOrder);
    GameObject& shine = Child(scene, "Shine", icon, {-0.2f, 0.18f, 0.0f});
    Paint(shine, Shape(ShapeKind::Circle, {0.18f, 0.18f}), kIconWhite.WithAlpha(0.7f), kIconOrder);
}

// Arrows pulling apart: the body stretches.
void StretchIcon(Scene& scene, GameObject& icon) {
    Arrowhead(scene, icon, {0.0f, 0.42f, 0.0f}, 0.0f);
    Arrowhead(scene, icon, {0.0f, -0.42f, 0.0f}, 180.0f);
    Bar(scene, icon, {0.12f, 0.5f}, {0.0f, 0.0f, 0.0f});
}

ShapeSpec RoundedSquare() {
    ShapeSpec shape = Shape(ShapeKind::RoundedRectangle, {1.0f, 1.0f});
    shape.cornerRadius = 0.22f;
    return shape;
}

// Each kind differs in outline, icon and hue, so none is told apart by colour alone.
const std::array<PickupKind, 6>& Kinds() {
    // Built on the first call and kept until the program ends, which the registered builders rely
    // on: they hold references to these entries. The stop sign's 22.5 degrees are half the 45
    // between an octagon's corners.
    static const std::array<PickupKind, 6> kinds = {{
        {kPowerupTimeTemplate, &Powerup::powerUp_Time, Shape(ShapeKind::Circle, {1.1f, 1.1f}),
         {0.3f, 0.55f, 1.0f, 1.0f}, {0.3f, 0.55f, 1.0f, 1.0f}, ClockIcon, PowerUpEffect::Time},
        {kPowerupWeightTemplate, &Powerup::powerUp_Weight, RoundedSquare(), {0.45f, 1.0f, 0.85f, 1.0f},
         {0.2f, 0.75f, 0.65f, 1.0f}, RiseIcon, PowerUpEffect::Weight},
        {kPowerupPowerTemplate, &Powerup::powerUp_Power, RegularPolygon(6, 0.6f), {1.0f, 0.3f, 0.95f, 1.0f},
         {1.0f, 0.3f, 0.95f, 1.0f}, GlintIcon, PowerUpEffect::Power},
        {kPowerupStopTemplate, &Powerup::powerUp_Stop, RegularPolygon(8, 0.6f, 22.5f), {1.0f, 0.72f, 0.15f, 1.0f},
         {0.95f, 0.6f, 0.1f, 1.0f}, HoldIcon, PowerUpEffect::Stop},
        {kPowerupBombTemplate, &Powerup::powerUp_Bomb, Shape(ShapeKind::Circle, {1.0f, 1.0f}),
         {1.0f, 0.42f, 0.2f, 1.0f}, kBombShell, FuseIcon, std::nullopt},
        {kPowerupLongTemplate, &Powerup::powerUp_Long, Shape(ShapeKind::Capsule, {0.7f, 1.3f}),
         {0.55f, 1.0f, 0.3f, 1.0f}, {0.4f, 0.85f, 0.2f, 1.0f}, StretchIcon, PowerUpEffect::Long},
    }};
    return kinds;
}

// Both the registration and Powerup::explode take the name from here, so they cannot drift apart:
// "Powerup_Time" gives "Powerup_Time_Burst".
std::string BurstName(const char* pickupName) { return std::string(pickupName) + "_Burst"; }

// A one-shot spray in every direction that stays where it was made.
void AddSparks(GameObject& object, Color color, int count, float speed) {
    auto& sparks = object.AddComponent<engine::ParticleSystem>();
    sparks.looping = false;
    sparks.duration = 0.2f;
    // No steady stream: the single burst at time zero emits everything.
    sparks.rateOverTime = 0.0f;
    sparks.bursts = {engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    // Room for the whole burst and no more; a lower limit would cut it short.
    sparks.maxParticles = count;
    sparks.simulationSpace = engine::SimulationSpace::World;
    sparks.shape = engine::EmissionShape::Circle;
    sparks.shapeRadius = 0.3f;
    // The spread of speeds fills the disc instead of drawing a ring: a speed of 7 gives 2.1 to 7.
    sparks.startSpeed = {0.3f * speed, speed};
    sparks.startLifetime = {0.3f, 0.7f};
    sparks.startSize = {0.06f, 0.18f};
    sparks.startColor = engine::ColorRange(color, kIconWhite);
    sparks.colorOverLifetime = true;
    // The same hue at zero alpha, so sparks fade out rather than vanish at the end of their life.
    sparks.colorAtEnd = color.WithAlpha(0.0f);
    sparks.sizeAtEnd = 0.3f;
    sparks.sortingOrder = kSparkOrder;
}

// The rim, the body and the icon: what tells the kinds apart, on the track and by a countdown.
void AddFace(Scene& scene, GameObject& parent, const PickupKind& kind) {
    // At 1.5 across, the rim is the widest part of the face and so sets the badge's size.
    Paint(Child(scene, "Rim", parent), character_shapes::Ring(1.5f, 0.08f), kind.color, kRimOrder);
    Paint(Child(scene, "Body", parent), kind.body, kind.bodyColor, kBodyOrder);
    kind.icon(scene, Child(scene, "Icon", parent));
}

// The glow belongs to the pickup on the track alone; the badge calls AddFace directly and goes
// without it.
void AddLook(Scene& scene, GameObject& pickup, const PickupKind& kind) {
    Paint(Child(scene, "Glow", pickup), Shape(ShapeKind::Glow, {2.4f, 2.4f}), kind.color.WithAlpha(0.4f), kGlowOrder);
    AddFace(scene, pickup, kind);
}

// The root crosses the track; its child carries the pickup and its trigger area.
GameObject& BuildPickup(Scene& scene, const PickupKind& kind) {
    GameObject& root = scene.CreateObject(kind.name);
    auto& streak = root.AddComponent<SpawnIncomingMark>();
    streak.mark = kIncomingPowerupStreakTemplate;
    streak.acrossTrack = true;
    GameObject& pickup = Child(scene, "Pickup", root);
    pickup.AddComponent<engine::CircleCollider2D>(kPickupRadius).SetTrigger(true);
    auto& powerup = pickup.AddComponent<Powerup>();
    // The member access binds first, so this sets the Powerup member that the entry's flag points
    // to. Exactly one flag is set per pickup.
    powerup.*kind.flag = true;
    powerup.speed = kCrossingSpeed;
    powerup.explode = BurstName(kind.name);
    // The other kinds leave this field at its default, as they have no blast.
    if (kind.flag == &Powerup::powerUp_Bomb) powerup.powerUp_Bomb_Actual = kBombExplosionTemplate;
    AddLook(scene, pickup, kind);
    return root;
}

GameObject& BuildBurst(Scene& scene, const PickupKind& kind) {
    GameObject& burst = scene.CreateObject(BurstName(kind.name));
    AddSparks(burst, kind.color, 70, 7.0f);
    return burst;
}

// Kinematic, so the blast meets hazards that have no body of their own.
GameObject& BuildBombExplosion(Scene& scene) {
    GameObject& root = scene.CreateObject(kBombExplosionTemplate);
    root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
    // Sparks start opaque; the blast's own 0.45 would make them faint from the start.
    AddSparks(root, kBlastColor.WithAlpha(1.0f), 120, 12.0f);
    // The blast is a child so that growing it does not scale the root, which carries the sparks
    // and the body.
    GameObject& blast = Child(scene, "Blast", root);
    // Collider and disc share this object and the same radius, so they grow together: at scale 6
    // both reach 3 units from the centre.
    auto& collider = blast.AddComponent<engine::CircleCollider2D>(kBlastRadius);
    collider.SetTrigger(true);
    auto& visual = Paint(blast, Shape(ShapeKind::Circle, {2.0f * kBlastRadius, 2.0f * kBlastRadius}), kBlastColor,
                         kBlastOrder);
    auto& explode = blast.AddComponent<Powerup_BombExplode>();
    explode.mainParent = root.Handle();
    explode.growThis = blast.Handle();
    explode.explosion_Collider = &collider;
    explode.explosion_Visual = &visual;
    explode.hitEnemy = kHitEnemyTemplate;
    return root;
}

// Named by both the bomb's blast and the power effect's blade as the effect for a destroyed
// hazard.
GameObject& BuildHitEnemy(Scene& scene) {
    GameObject& hit = scene.CreateObject(kHitEnemyTemplate);
    AddSparks(hit, kHitColor, 50, 6.0f);
    return hit;
}

}  // namespace

const std::vector<std::string>& PickupTemplateNames() {
    // Filled once from the table, so the names keep its order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const PickupKind& kind : Kinds()) all.emplace_back(kind.name);
        return all;
    }();
    return names;
}

GameObject& BuildEffectBadge(Scene& scene, GameObject& parent, PowerUpEffect effect, int order) {
    GameObject& badge = Child(scene, "Badge", parent);
    // Comparing optionals keeps the bomb out: its empty effect never equals one that holds a
    // value.
    const auto kind = std::ranges::find(Kinds(), std::optional(effect), &PickupKind::effect);
    // An effect that no pickup starts gives an empty badge, so callers always get a valid object.
    if (kind == Kinds().end()) return badge;
    AddFace(scene, badge, *kind);
    std::vector<engine::SpriteRenderer*> sprites;
    badge.GetComponentsInChildren(sprites);
    for (engine::SpriteRenderer* sprite : sprites) {
        sprite->screenSpace = true;
        // Moves the face so that its rim lands on `order`: with 500, the rim gets 500, the body
        // 501 and the icon 502.
        sprite->sortingOrder += order - kRimOrder;
    }
    return badge;
}

void RegisterPickupTemplates(Scene& scene) {
    for (const PickupKind& kind : Kinds()) {
        // The capture refers to the table's entry, not to the loop variable, so it stays valid
        // when the scene runs the builder later.
        scene.RegisterTemplate(kind.name, [&kind](Scene& s) -> GameObject& { return BuildPickup(s, kind); });
        scene.RegisterTemplate(BurstName(kind.name), [&kind](Scene& s) -> GameObject& { return BuildBurst(s, kind); });
    }
    scene.RegisterTemplate(kBombExplosionTemplate, BuildBombExplosion);
    scene.RegisterTemplate(kHitEnemyTemplate, BuildHitEnemy);
    RegisterIncomingMarks(scene);
}
