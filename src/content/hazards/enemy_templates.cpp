/*
 * Builds the game objects for five kinds of hazard and the sparks of a wall bump, and registers
 * one build function per template name with the scene. A builder creates the root, gives it a
 * collider, paints layers of simple shapes on it and its children, and last adds the hazard's
 * component with handles to the children it works on. Solid hazards get the "Enemy" tag and a
 * kinematic body, while the rail and the well's wide disc are plain triggers without the tag. Draw
 * orders and the corridor's measures are shared constants, so the pieces of different hazards
 * stack the same way.
 */
#include "content/hazards/enemy_templates.h"

#include "content/audio/audio_scene.h"
#include "content/characters/character_shapes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "game/hazard/enemy_01.h"
#include "game/hazard/enemy_02.h"
#include "game/hazard/enemy_03.h"
#include "game/hazard/enemy_04.h"
#include "game/hazard/enemy_05.h"

namespace {

using character_shapes::Child;
using character_shapes::Paint;
using character_shapes::Ring;
using character_shapes::Shape;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::ShapeKind;

// Areas under the walls (20), solid hazards over them, effects and hints on top.
constexpr int kAreaOrder = 11;
// The rail takes this order and the two above it, 26 for arrows and 27 for the lit strip, and so
// stays under the outlines at 29.
constexpr int kRailOrder = 25;
// One below the bodies: an outline is a larger copy of its body, and only the part that sticks out
// shows as a rim.
constexpr int kOutlineOrder = 29;
// Details on a body use this plus 1 or 2, so 30 to 32 belong to the solid hazards.
constexpr int kHazardOrder = 30;
constexpr int kEffectOrder = 130;
constexpr int kHintOrder = 600;

// Hazards are bright and ringed in dark, the reverse of the walls' bright rim round a dark core,
// so the two read apart in every piece's palette; the saw is pale, not the pink of late pieces.
constexpr Color kOutline{0.03f, 0.02f, 0.05f, 1.0f};
constexpr Color kSliderColor{1.0f, 0.78f, 0.4f, 1.0f};
constexpr Color kSliderMark{0.32f, 0.1f, 0.0f, 1.0f};
constexpr Color kPauseColor{1.0f, 0.97f, 0.88f, 1.0f};
constexpr Color kSawColor{1.0f, 0.86f, 0.93f, 1.0f};
constexpr Color kSawCore{0.45f, 0.05f, 0.25f, 1.0f};
constexpr Color kBarColor{1.0f, 0.87f, 0.15f, 1.0f};
constexpr Color kBarHub{0.3f, 0.22f, 0.0f, 1.0f};
constexpr Color kPushColor{0.3f, 0.85f, 1.0f, 1.0f};
constexpr Color kPullColor{0.78f, 0.42f, 1.0f, 1.0f};
constexpr Color kPullBody{0.9f, 0.8f, 1.0f, 1.0f};
constexpr Color kPullEye{0.1f, 0.02f, 0.18f, 1.0f};
constexpr Color kHintColor{0.6f, 0.95f, 1.0f, 0.95f};

// Added on both sides, so sizes grow by twice this: a 1.2 by 0.6 slab gets an outline of 1.38 by
// 0.78.
constexpr float kOutlineWidth = 0.09f;

// Inner wall faces are at ±3.5: the rail spans the corridor and tucks under the walls.
constexpr float kCorridorWidth = 7.4f;
// Used for the rail's trigger as well as its painted band, so the area that is seen is the area
// that acts.
constexpr float kRailAreaHeight = 1.6f;
constexpr float kPullRadius = 2.5f;

// Adds what the slider, saw and bar have in common. The collider is left to the caller, since its
// form differs by kind.
GameObject& Solid(GameObject& object) {
    object.tag = "Enemy";
    // Kinematic, so contacts with walls and other hazards are reported while it moves by its transform.
    object.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Kinematic);
    return object;
}

// Turns about z, counter-clockwise for positive degrees. An unturned triangle points up, so -90
// makes it point right and 90 left.
GameObject& Turned(GameObject& object, float degrees) {
    object.transform.SetLocalEulerZ(degrees);
    return object;
}

// A hazard's hum, started on the music's beat so that it plays in time with the song.
constexpr float kHumVolume = 0.3f;

// Puts the sound on a child of its own and returns a handle, which the hazard's component keeps to
// reach it later.
engine::ObjectHandle SoundEmitter(Scene& scene, GameObject& root, const char* sound) {
    GameObject& emitter = Child(scene, "Sound Emitter", root);
    AttachSceneSound(emitter, sound, kHumVolume, SceneSoundStart::OnTheBeat);
    return emitter.Handle();
}

// Sparks that stay where the bump was.
GameObject& BuildHitWall(Scene& scene) {
    GameObject& root = scene.CreateObject(kEnemy01HitWallTemplate);
    auto& sparks = root.AddComponent<ParticleSystem>();
    sparks.looping = false;
    sparks.duration = 0.2f;
    // No steady stream: the burst is the one source of sparks, and its 14 just fit the particle
    // limit below.
    sparks.rateOverTime = 0.0f;
    sparks.bursts = {engine::ParticleBurst{0.0f, 14, 1, 0.01f}};
    sparks.maxParticles = 14;
    sparks.simulationSpace = engine::SimulationSpace::World;
    sparks.shape = engine::EmissionShape::Circle;
    sparks.shapeRadius = 0.2f;
    sparks.startSpeed = {1.5f, 4.0f};
    sparks.startLifetime = {0.2f, 0.4f};
    sparks.startSize = {0.06f, 0.14f};
    sparks.startColor = kSliderColor;
    sparks.colorOverLifetime = true;
    // The end colour is the same hue at zero alpha, so the sparks fade out without changing tint.
    sparks.colorAtEnd = kSliderColor.WithAlpha(0.0f);
    sparks.sizeAtEnd = 0.3f;
    sparks.sortingOrder = kEffectOrder;
    return root;
}

// "Watch out, it slides": a warning mark over a two-headed arrow, hidden until the hazard shows it.
GameObject& BuildSliderHint(Scene& scene, GameObject& root) {
    // The group sits 1.05 above the slab, and its parts are placed relative to it. The mark spans
    // 0.295 to 0.745 and the dot 0.135 to 0.265, which leaves a small gap between them.
    GameObject& hint = Child(scene, "Instruct", root, {0.0f, 1.05f, 0.0f});
    Paint(Child(scene, "Shaft", hint), Shape(ShapeKind::Rectangle, {1.3f, 0.1f}), kHintColor, kHintOrder);
    for (float side : {-1.0f, 1.0f}) {
        // The left head (side -1) turns by 90 and the right by -90, so both point outward. Turned,
        // a head is 0.3 long and covers 0.6 to 0.9, overlapping the shaft's end at 0.65.
        GameObject& head = Turned(Child(scene, "Head", hint, {side * 0.75f, 0.0f, 0.0f}), side * -90.0f);
        Paint(head, Shape(ShapeKind::Triangle, {0.34f, 0.3f}), kHintColor, kHintOrder);
    }
    Paint(Child(scene, "Mark", hint, {0.0f, 0.52f, 0.0f}), Shape(ShapeKind::Capsule, {0.13f, 0.45f}), kHintColor,
          kHintOrder);
    Paint(Child(scene, "Dot", hint, {0.0f, 0.2f, 0.0f}), Shape(ShapeKind::Circle, {0.13f, 0.13f}), kHintColor,
          kHintOrder);
    hint.SetActive(false);
    return hint;
}

GameObject& BuildSlider(Scene& scene) {
    // Shared by the collider and the painted body, so a change here keeps them equal. The outline
    // lies outside the collider.
    constexpr glm::vec2 size{1.2f, 0.6f};
    GameObject& root = Solid(scene.CreateObject(kEnemy01Template));
    root.AddComponent<engine::BoxCollider2D>(size);
    engine::ShapeSpec body = Shape(ShapeKind::RoundedRectangle, size);
    body.cornerRadius = 0.18f;
    Paint(root, body, kSliderColor, kHazardOrder);
    engine::ShapeSpec edge = Shape(ShapeKind::RoundedRectangle, size + glm::vec2(2.0f * kOutlineWidth));
    // The corner radius grows with the rim, to 0.18 + 0.09 = 0.27, which keeps the rim equally
    // wide round the corners.
    edge.cornerRadius = body.cornerRadius + kOutlineWidth;
    Paint(Child(scene, "Outline", root), edge, kOutline, kOutlineOrder);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& mark = Turned(Child(scene, "Chevron", root, {side * 0.38f, 0.0f, 0.0f}), side * -90.0f);
        Paint(mark, Shape(ShapeKind::Triangle, {0.3f, 0.22f}), kSliderMark, kHazardOrder + 1);
    }
    GameObject& timer = Child(scene, "Move Timer", root);
    // Zero width makes the disc invisible at the start, although the object itself is active.
    timer.transform.localScale = {0.0f, 0.15f, 0.15f};
    Paint(timer, Shape(ShapeKind::Circle, {0.6f, 0.6f}), kPauseColor, kHazardOrder + 2);

    auto& slider = root.AddComponent<Enemy_01>();
    // This is a template name and not an object, so it must be registered in the same scene;
    // RegisterEnemyTemplates does that beside the slider.
    slider.hitWallParticle = kEnemy01HitWallTemplate;
    slider.moveTimerObject = timer.Handle();
    slider.instruct = BuildSliderHint(scene, root).Handle();
    return root;
}

// Drawn about 33 units across: at its scales of 0.1 to 0.2 that is 3.3 to 6.6 tenths of a unit.
GameObject& BuildSaw(Scene& scene) {
    constexpr int kTeeth = 8;
    GameObject& root = Solid(scene.CreateObject(kEnemy02Template));
    root.transform.localScale = glm::vec3(0.15f);
    // In the root's own units, like everything painted below. The radius lies between the disc's
    // 4.4 and the tooth tips at 4.3 + 1.0 = 5.3, so just the tips stick out of the collider.
    root.AddComponent<engine::CircleCollider2D>(4.6f);
    // Divided by the root's scale so that the rim comes out as wide as on the other hazards: 0.09
    // / 0.15 = 0.6 here, and 0.6 * 0.15 = 0.09 on screen. At another scale the rim grows or
    // shrinks with the saw.
    constexpr float kEdge = kOutlineWidth / 0.15f;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        // The pivot sits at the centre and carries its tooth round: with eight teeth the step is
        // 45 degrees, so tooth 2 stands at 90. The tooth itself needs just an offset along the
        // pivot's y.
        GameObject& pivot = Turned(Child(scene, "Tooth Pivot", root), 360.0f * float(tooth) / kTeeth);
        Paint(Child(scene, "Tooth", pivot, {0.0f, 4.3f, 0.0f}), Shape(ShapeKind::Triangle, {2.6f, 2.0f}), kSawColor,
              kHazardOrder);
        // Besides being 1.2 larger each way, the outline is moved outward by 0.6 * 0.4 = 0.24,
        // which gives the pointed tip more rim. Its inner end disappears under the disc.
        Paint(Child(scene, "Tooth Outline", pivot, {0.0f, 4.3f + kEdge * 0.4f, 0.0f}),
              Shape(ShapeKind::Triangle, {2.6f + 2.0f * kEdge, 2.0f + 2.0f * kEdge}), kOutline, kOutlineOrder);
    }
    Paint(root, Shape(ShapeKind::Circle, {8.8f, 8.8f}), kSawColor, kHazardOrder);
    Paint(Child(scene, "Outline", root), Shape(ShapeKind::Circle, glm::vec2(8.8f + 2.0f * kEdge)), kOutline,
          kOutlineOrder);
    Paint(Child(scene, "Core", root), Ring(4.4f, 1.0f), kSawCore, kHazardOrder + 1);

    auto& saw = root.AddComponent<Enemy_02>();
    saw.soundEmitter = SoundEmitter(scene, root, "enemy02");
    return root;
}

GameObject& BuildBar(Scene& scene) {
    constexpr glm::vec2 size{3.6f, 0.36f};
    GameObject& root = Solid(scene.CreateObject(kEnemy03Template));
    // One collider per solid hazard: a blade or bomb counts every collider it enters.
    root.AddComponent<engine::BoxCollider2D>(size);
    Paint(root, Shape(ShapeKind::Capsule, size), kBarColor, kHazardOrder);
    Paint(Child(scene, "Outline", root), Shape(ShapeKind::Capsule, size + glm::vec2(2.0f * kOutlineWidth)), kOutline,
          kOutlineOrder);
    // At 0.44 the hub bulges 0.04 past each side of the 0.36 thick bar; that bulge is drawn but
    // has no collider.
    Paint(Child(scene, "Hub", root), Shape(ShapeKind::Circle, {0.44f, 0.44f}), kBarColor, kHazardOrder);
    Paint(Child(scene, "Hub Centre", root), Shape(ShapeKind::Circle, {0.2f, 0.2f}), kBarHub, kHazardOrder + 1);

    auto& bar = root.AddComponent<Enemy_03>();
    bar.soundEmitter = SoundEmitter(scene, root, "enemy03");
    return root;
}

// Arrows enter at the rail's left end and flow along its right axis.
GameObject& BuildRailArrows(Scene& scene, GameObject& root, const char* name) {
    // The turn makes the emitter's up axis the rail's right axis. Its flat box, 1.28 by 0.1, then
    // stands upright across the band at x = -3.7.
    GameObject& arrows = Turned(Child(scene, name, root, {-kCorridorWidth * 0.5f, 0.0f, 0.0f}), -90.0f);
    auto& flow = arrows.AddComponent<ParticleSystem>();
    flow.shape = engine::EmissionShape::Box;
    flow.boxSize = {kRailAreaHeight * 0.8f, 0.1f};
    flow.startSpeed = 3.0f;
    // Distance over speed, 7.4 / 3 or about 2.47, so an arrow ends where the corridor does. A new
    // start speed needs the same change here.
    flow.startLifetime = kCorridorWidth / 3.0f;
    flow.startSize = {0.22f, 0.34f};
    flow.startColor = kPushColor.WithAlpha(0.75f);
    flow.rateOverTime = 7.0f;
    // About 7 * 2.47 = 17 arrows are under way at once, so the limit is not what thins the flow.
    flow.maxParticles = 40;
    // Slows the whole flow to a quarter, 0.75 units a second, without changing how far an arrow
    // gets.
    flow.simulationSpeed = 0.25f;
    flow.particleShape = ShapeKind::Triangle;
    flow.sortingOrder = kRailOrder + 1;
    arrows.SetActive(false);
    return arrows;
}

GameObject& BuildRail(Scene& scene) {
    GameObject& root = scene.CreateObject(kEnemy04Template);
    // A trigger, and the root skips Solid, so the band has neither the "Enemy" tag nor a body.
    root.AddComponent<engine::BoxCollider2D>(glm::vec2(kCorridorWidth, kRailAreaHeight)).SetTrigger(true);
    Paint(root, Shape(ShapeKind::Rectangle, {kCorridorWidth, kRailAreaHeight}), kPushColor.WithAlpha(0.08f),
          kAreaOrder);
    for (float side : {-1.0f, 1.0f}) {
        Paint(Child(scene, "Edge", root, {0.0f, side * kRailAreaHeight * 0.5f, 0.0f}),
              Shape(ShapeKind::Rectangle, {kCorridorWidth, 0.04f}), kPushColor.WithAlpha(0.35f), kAreaOrder);
    }
    Paint(Child(scene, "Rail", root), Shape(ShapeKind::Rectangle, {kCorridorWidth, 0.12f}),
          kPushColor.WithAlpha(0.5f), kRailOrder);
    for (float x : {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f}) {
        GameObject& chevron = Turned(Child(scene, "Chevron", root, {x, 0.0f, 0.0f}), -90.0f);
        Paint(chevron, Shape(ShapeKind::Triangle, {0.36f, 0.3f}), kPushColor.WithAlpha(0.55f), kRailOrder);
    }
    // The lit area hangs under the lit strip, so the one handle given to the rail covers both.
    GameObject& active = Child(scene, "Active Rail", root);
    Paint(active, Shape(ShapeKind::Rectangle, {kCorridorWidth, 0.22f}), kPushColor, kRailOrder + 2);
    Paint(Child(scene, "Active Area", active), Shape(ShapeKind::Rectangle, {kCorridorWidth, kRailAreaHeight}),
          kPushColor.WithAlpha(0.1f), kAreaOrder);

    auto& rail = root.AddComponent<Enemy_04>();
    // Both sets come out alike but for their names and flow along the rail's own right axis; the
    // left one is not mirrored here.
    rail.arrowsRight = BuildRailArrows(scene, root, "Arrows Right").Handle();
    rail.arrowsLeft = BuildRailArrows(scene, root, "Arrows Left").Handle();
    rail.activeRail = active.Handle();
    return root;
}

// Rings shrink from the rim to the core, so the pull reads before it is felt.
void AddClosingRings(GameObject& object) {
    auto& rings = object.AddComponent<ParticleSystem>();
    rings.shape = engine::EmissionShape::Circle;
    rings.shapeRadius = 0.0f;
    // With neither speed nor spread a ring stays centred on the well, and its size alone changes,
    // starting at the full width of the pull, 5.
    rings.startSpeed = 0.0f;
    rings.startLifetime = 1.4f;
    rings.startSize = kPullRadius * 2.0f;
    rings.sizeAtEnd = 0.1f;
    rings.startColor = kPullColor.WithAlpha(0.3f);
    rings.rateOverTime = 1.1f;
    // About 1.1 * 1.4 = 1.5 rings live at once, so there is room to spare.
    rings.maxParticles = 4;
    rings.particleShape = ShapeKind::Ring;
    rings.sortingOrder = kAreaOrder + 1;
}

// The root holds the wide trigger for the pull and the core holds the small solid part, so the two
// can be told apart by object.
GameObject& BuildWell(Scene& scene) {
    GameObject& root = scene.CreateObject(kEnemy05Template);
    root.AddComponent<engine::CircleCollider2D>(kPullRadius).SetTrigger(true);
    Paint(root, Shape(ShapeKind::Circle, glm::vec2(kPullRadius * 2.0f)), kPullColor.WithAlpha(0.07f), kAreaOrder);
    Paint(Child(scene, "Rim", root), Ring(kPullRadius * 2.0f, 0.06f), kPullColor.WithAlpha(0.4f), kAreaOrder);
    AddClosingRings(Child(scene, "Rings", root));

    GameObject& core = Child(scene, "Core", root);
    // The tag sits on the core and not on the root, so entering the pull is not the same as
    // touching an "Enemy".
    core.tag = "Enemy";
    // Half of the painted 0.9, so the collider matches the core without its outline.
    core.AddComponent<engine::CircleCollider2D>(0.45f);
    Paint(core, Shape(ShapeKind::Circle, {0.9f, 0.9f}), kPullBody, kHazardOrder);
    Paint(Child(scene, "Outline", core), Shape(ShapeKind::Circle, glm::vec2(0.9f + 2.0f * kOutlineWidth)), kOutline,
          kOutlineOrder);
    Paint(Child(scene, "Core Rim", core), Ring(0.9f, 0.12f), kPullColor, kHazardOrder + 1);
    Paint(Child(scene, "Core Eye", core), Shape(ShapeKind::Circle, {0.34f, 0.34f}), kPullEye, kHazardOrder + 1);

    auto& well = root.AddComponent<Enemy_05>();
    well.actualCollider = core.Handle();
    well.soundEmitter = SoundEmitter(scene, root, "enemy05");
    return root;
}

}  // namespace

// The order is a contract: AddPlacedHazard picks kind k at index k - 1. The sparks are left out
// because they are not a hazard to spawn.
std::vector<std::string> EnemyTemplateNames() {
    return {kEnemy01Template, kEnemy02Template, kEnemy03Template, kEnemy04Template, kEnemy05Template};
}

// Each name must be paired with the builder that adds the matching component, since entries are
// later applied by looking for that component.
void RegisterEnemyTemplates(Scene& scene) {
    scene.RegisterTemplate(kEnemy01Template, BuildSlider);
    scene.RegisterTemplate(kEnemy02Template, BuildSaw);
    scene.RegisterTemplate(kEnemy03Template, BuildBar);
    scene.RegisterTemplate(kEnemy04Template, BuildRail);
    scene.RegisterTemplate(kEnemy05Template, BuildWell);
    scene.RegisterTemplate(kEnemy01HitWallTemplate, BuildHitWall);
}
