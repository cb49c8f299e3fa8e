#include "content/characters/character_templates.h"

#include "content/pickups/powerup_parts.h"
#include "content/tutorial_content.h"

#include <array>
#include <cstdio>
#include <tuple>
#include <vector>

#include "content/audio/audio_scene.h"
#include "content/characters/character_effects.h"
#include "content/characters/character_shapes.h"
#include "content/characters/character_tuning.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "game/round/player.h"
#include "game/round/player_07_rainbow.h"
#include "game/round/player_07_rainbow_trail.h"
#include "game/round/player_08_death_spin.h"
#include "presentation/fly_away.h"

namespace {

using character_shapes::Child;
using character_shapes::Paint;
using character_shapes::RegularPolygon;
using character_shapes::Ring;
using character_shapes::Shape;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeSpec;

// Drawn above the track (orders below 100) and below the cover.
constexpr int kTrailOrder = 100;
constexpr int kGlowOrder = 105;
constexpr int kBodyOrder = 110;
constexpr int kMeterOrder = 117;
constexpr int kAimOrder = 121;
constexpr int kParticleOrder = 125;

// Fwump effects used in turn, so a quick second fwump still gets a fresh burst.
constexpr int kBoostEffects = 3;

constexpr Color kEyeWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPupil{0.06f, 0.07f, 0.1f, 1.0f};
constexpr Color kMeterBack{0.1f, 0.11f, 0.16f, 1.0f};
// Around the meter and the arrow, so they stand out over bright walls and the dark field alike.
constexpr Color kOutline{0.02f, 0.025f, 0.04f, 0.9f};
constexpr Color kPowerColor{1.0f, 0.3f, 0.95f, 1.0f};
constexpr Color kWinGold{1.0f, 0.84f, 0.3f, 1.0f};
constexpr Color kWeightColor{0.6f, 0.9f, 1.0f, 1.0f};

// The rainbow of character 7's bands and trail.
const std::vector<Color> kRainbow = {
    {1.0f, 0.3f, 0.35f, 1.0f}, {1.0f, 0.6f, 0.2f, 1.0f}, {1.0f, 0.92f, 0.25f, 1.0f}, {0.4f, 0.95f, 0.35f, 1.0f},
    {0.25f, 0.85f, 0.95f, 1.0f}, {0.3f, 0.5f, 1.0f, 1.0f}, {0.65f, 0.4f, 1.0f, 1.0f}, {1.0f, 0.45f, 0.85f, 1.0f},
};

// Each character's silhouette and colours; they avoid the walls' hot red.
struct Look {
    ShapeSpec body;
    Color main;
    Color accent;
};

ShapeSpec Rounded(glm::vec2 size, float corner) {
    ShapeSpec shape = Shape(ShapeKind::RoundedRectangle, size);
    shape.cornerRadius = corner;
    return shape;
}

// A diamond a little taller than wide, its widest point just above the middle.
ShapeSpec Kite() {
    ShapeSpec shape = Shape(ShapeKind::Polygon, {5.0f, 6.0f});
    shape.points = {{0.0f, 3.1f}, {-2.5f, 0.3f}, {0.0f, -2.9f}, {2.5f, 0.3f}};
    return shape;
}

const std::array<Look, kCharacterCount>& Looks() {
    static const std::array<Look, kCharacterCount> looks = {{
        {Shape(ShapeKind::Circle, {4.8f, 4.8f}), {0.35f, 0.95f, 0.7f, 1.0f}, {0.8f, 1.0f, 0.9f, 1.0f}},
        {Rounded({4.4f, 4.4f}, 1.0f), {0.35f, 0.7f, 1.0f, 1.0f}, {0.75f, 0.9f, 1.0f, 1.0f}},
        {Shape(ShapeKind::Triangle, {5.2f, 4.8f}), {0.7f, 0.95f, 0.25f, 1.0f}, {0.9f, 1.0f, 0.6f, 1.0f}},
        {RegularPolygon(6, 2.7f), {0.65f, 0.45f, 1.0f, 1.0f}, {0.85f, 0.75f, 1.0f, 1.0f}},
        {Shape(ShapeKind::Capsule, {3.6f, 5.2f}), {1.0f, 0.85f, 0.25f, 1.0f}, {1.0f, 0.95f, 0.65f, 1.0f}},
        {Ring(4.8f, 1.2f), {1.0f, 0.5f, 0.8f, 1.0f}, {1.0f, 0.8f, 0.92f, 1.0f}},
        {Kite(), {0.2f, 0.9f, 0.9f, 1.0f}, {0.7f, 1.0f, 1.0f, 1.0f}},
        {Shape(ShapeKind::Circle, {4.8f, 4.8f}), {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
        {Shape(ShapeKind::Circle, {4.8f, 4.8f}), {0.7f, 0.72f, 0.85f, 1.0f}, {0.9f, 0.92f, 1.0f, 1.0f}},
        {Shape(ShapeKind::Capsule, {3.4f, 5.0f}), {0.45f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.8f, 0.3f, 1.0f}},
        {Shape(ShapeKind::Circle, {4.6f, 4.6f}), {0.5f, 1.0f, 0.55f, 1.0f}, {0.85f, 1.0f, 0.85f, 1.0f}},
        {RegularPolygon(8, 2.6f, 22.5f), {1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 1.0f, 0.85f, 1.0f}},
        {RegularPolygon(5, 2.8f), {1.0f, 0.78f, 0.2f, 1.0f}, {1.0f, 0.95f, 0.7f, 1.0f}},
    }};
    return looks;
}

engine::Rigidbody2D& AddBody(GameObject& root) {
    namespace tuning = character_tuning;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(tuning::kMass);
    body.SetGravityScale(tuning::kGravityScale);
    body.SetLinearDrag(tuning::kLinearDrag);
    // Fwumps turn it; contacts end the round, so they need not.
    body.SetFixedRotation(true);
    root.AddComponent<engine::CircleCollider2D>(tuning::kBodyRadius);
    return body;
}

// The trail holds the death spot, so both stay on the track when the character goes.
void BuildTrail(Scene& scene, GameObject& root, Player& player, const Look& look) {
    GameObject& trail = Child(scene, "Trail", root);
    auto& ribbon = trail.AddComponent<engine::TrailRenderer>();
    ribbon.lifetime = 0.45f;
    ribbon.startWidth = 0.5f;
    ribbon.startColor = look.main.WithAlpha(0.6f);
    ribbon.endColor = look.main.WithAlpha(0.0f);
    ribbon.sortingOrder = kTrailOrder;
    player.trail = trail.Handle();

    GameObject& spot = Child(scene, "DeathSpot", trail);
    Paint(spot, Ring(5.5f, 0.7f), look.main, kBodyOrder);
    GameObject& cross = Child(scene, "Cross", spot);
    for (float angle : {45.0f, -45.0f}) {
        GameObject& bar = Child(scene, "Bar", cross);
        bar.transform.SetLocalEulerZ(angle);
        Paint(bar, Shape(ShapeKind::Rectangle, {4.0f, 0.6f}), look.main, kBodyOrder);
    }
    player.deathSpot = spot.Handle();

    // A gold ring with a tick, where the character crossed the finish.
    GameObject& won = Child(scene, "WinSpot", trail);
    Paint(won, Ring(5.5f, 0.7f), kWinGold, kBodyOrder);
    GameObject& tick = Child(scene, "Tick", won, {-0.3f, -0.2f, 0.0f});
    for (const auto& [at, length, angle] : {std::tuple{glm::vec3(-0.55f, 0.0f, 0.0f), 1.6f, -45.0f},
                                            std::tuple{glm::vec3(0.55f, 0.55f, 0.0f), 2.8f, 50.0f}}) {
        GameObject& stroke = Child(scene, "Stroke", tick, at);
        stroke.transform.SetLocalEulerZ(angle);
        Paint(stroke, Rounded({length, 0.7f}, 0.35f), kWinGold, kBodyOrder);
    }
    player.winSpot = won.Handle();
}

// The meter stands low at the character's right, below the lowest the aim ever swings, so the
// two never cover each other; its fill grows from the bottom up to a white full mark.
constexpr glm::vec2 kMeterCentre{4.6f, -2.1f};
constexpr glm::vec2 kMeterSize{3.0f, 5.6f};
constexpr float kMeterPadding = 0.4f;
constexpr float kMarkOverhang = 0.45f;

void BuildMeter(Scene& scene, GameObject& root, Player& player, const Look& look) {
    GameObject& group = Child(scene, "BoostBar", root, {kMeterCentre.x, kMeterCentre.y, 0.0f});
    Paint(group, Rounded(kMeterSize + glm::vec2(0.5f), 0.75f), kOutline, kMeterOrder);
    Paint(Child(scene, "Track", group), Rounded(kMeterSize, 0.55f), kMeterBack, kMeterOrder + 1);
    const glm::vec2 inner = kMeterSize - glm::vec2(2.0f * kMeterPadding);
    GameObject& fill = Child(scene, "Fill", group, {0.0f, -inner.y * 0.5f, 0.0f});
    GameObject& fillShape = Child(scene, "FillShape", fill, {0.0f, inner.y * 0.5f, 0.0f});
    Paint(fillShape, Rounded(inner, 0.3f), look.main, kMeterOrder + 2);
    GameObject& full = Child(scene, "FullMark", group, {0.0f, inner.y * 0.5f, 0.0f});
    Paint(full, Rounded({kMeterSize.x + 2.0f * kMarkOverhang, 0.5f}, 0.25f), kEyeWhite, kMeterOrder + 3);
    player.allBoostBarRelated = group.Handle();
    player.playerBoostBarCurrent = fill.Handle();
}

// A dotted arc over the swing's range and a bold arrow, dark-edged so it reads over any piece,
// in the character's bright colour.
constexpr float kAimReach = 6.3f;
constexpr int kAimDots = 9;

void BuildAim(Scene& scene, GameObject& root, Player& player, const Look& look) {
    GameObject& group = Child(scene, "DirectionAngle", root);
    for (int dot = 0; dot < kAimDots; ++dot) {
        const float degrees = player.playerRotationMin +
                              (player.playerRotationMax - player.playerRotationMin) * float(dot) / float(kAimDots - 1);
        GameObject& pivot = Child(scene, "ReachDot", group);
        pivot.transform.SetLocalEulerZ(degrees);
        Paint(Child(scene, "Dot", pivot, {0.0f, kAimReach, 0.0f}), Shape(ShapeKind::Circle, {0.55f, 0.55f}),
              kEyeWhite.WithAlpha(0.35f), kAimOrder);
    }
    GameObject& indicator = Child(scene, "RotationIndicator", group);
    GameObject& shaft = Child(scene, "Shaft", indicator, {0.0f, 4.4f, 0.0f});
    Paint(shaft, Rounded({1.3f, 2.2f}, 0.6f), kOutline, kAimOrder + 1);
    Paint(Child(scene, "Core", shaft), Rounded({0.6f, 1.7f}, 0.3f), look.accent, kAimOrder + 2);
    GameObject& arrow = Child(scene, "Arrow", indicator, {0.0f, kAimReach, 0.0f});
    Paint(arrow, Shape(ShapeKind::Triangle, {3.3f, 3.0f}), kOutline, kAimOrder + 1);
    Paint(Child(scene, "Core", arrow, {0.0f, -0.1f, 0.0f}), Shape(ShapeKind::Triangle, {2.2f, 2.0f}), look.accent,
          kAimOrder + 3);
    player.directionAngle = group.Handle();
    player.playerRotationIndicator = indicator.Handle();
}

void BuildGlow(Scene& scene, GameObject& root, Player& player, const Look& look) {
    GameObject& glow = Child(scene, "Glow", root);
    Paint(glow, Shape(ShapeKind::Glow, {4.0f, 4.0f}), look.accent.WithAlpha(0.8f), kGlowOrder);
    glow.transform.localScale = glm::vec3(0.0f);
    glow.SetActive(false);
    player.boostGlow = glow.Handle();
}

// A puff blown out behind the character, left where it was made.
ParticleSystem& AddPuff(GameObject& object, Color color, int count) {
    auto& puff = object.AddComponent<ParticleSystem>();
    puff.looping = false;
    puff.playOnAwake = false;
    puff.duration = 0.1f;
    puff.rateOverTime = 0.0f;
    puff.bursts = {engine::ParticleBurst{0.0f, count, 1, 0.01f}};
    puff.maxParticles = count;
    puff.simulationSpace = engine::SimulationSpace::World;
    puff.shape = engine::EmissionShape::Cone;
    puff.coneAngle = 35.0f;
    puff.shapeRadius = 0.2f;
    puff.startSpeed = {1.5f, 6.0f};
    puff.startLifetime = {0.25f, 0.6f};
    puff.startSize = {0.08f, 0.2f};
    puff.startColor = color;
    puff.colorOverLifetime = true;
    puff.colorAtEnd = color.WithAlpha(0.0f);
    puff.sizeAtEnd = 0.2f;
    puff.sortingOrder = kParticleOrder;
    return puff;
}

std::vector<engine::ComponentRef<ParticleSystem>> AddPuffs(Scene& scene, GameObject& holder, const char* name,
                                                             Color color, int count) {
    std::vector<engine::ComponentRef<ParticleSystem>> puffs;
    for (int i = 0; i < kBoostEffects; ++i) {
        GameObject& emitter = Child(scene, name, holder, {0.0f, -2.2f, 0.0f});
        // The cone points the object's up; the puff goes out of the character's back.
        emitter.transform.SetLocalEulerZ(180.0f);
        puffs.emplace_back(&AddPuff(emitter, color, count));
    }
    return puffs;
}

void BuildBoostEffects(Scene& scene, GameObject& root, Player& player, const Look& look) {
    GameObject& holder = Child(scene, "BoostParticles", root);
    player.allBoostParticles = holder.Handle();
    player.boostParticle = AddPuffs(scene, holder, "Boost", look.accent, static_cast<int>(player.playerBoostParticleAmmount));
}

// Mark of where the first fwump was made; hidden until then.
void BuildLeaveBehind(Scene& scene, GameObject& root, Player& player, const Look& look) {
    GameObject& mark = Child(scene, "LeaveBehind", root);
    Paint(mark, Ring(3.0f, 0.35f), look.main.WithAlpha(0.5f), kTrailOrder);
    mark.SetActive(false);
    player.leaveBehind = mark.Handle();
}

// A steady glitter about its object, left behind where it was strewn.
ParticleSystem& AddAura(GameObject& holder, Color color) {
    auto& aura = holder.AddComponent<ParticleSystem>();
    aura.playOnAwake = false;
    aura.simulationSpace = engine::SimulationSpace::World;
    aura.shape = engine::EmissionShape::Circle;
    aura.shapeRadius = 0.5f;
    aura.rateOverTime = 40.0f;
    aura.startSpeed = {0.2f, 1.0f};
    aura.startLifetime = {0.3f, 0.7f};
    aura.startSize = {0.08f, 0.16f};
    aura.startColor = color;
    aura.colorOverLifetime = true;
    aura.colorAtEnd = color.WithAlpha(0.0f);
    aura.maxParticles = 80;
    aura.sortingOrder = kParticleOrder;
    return aura;
}

// Each aura hums while its effect runs: the player switches the sound on and off with it.
void AddAuraSound(ParticleSystem& aura, const char* sound) {
    constexpr float kAuraSoundVolume = 0.5f;
    if (auto* source = AttachSceneSound(aura.gameObject(), sound, kAuraSoundVolume, SceneSoundStart::OnTheBeat)) {
        source->SetEnabled(false);
    }
}

void BuildPowerUpAuras(Scene& scene, GameObject& root, Player& player) {
    ParticleSystem& power = AddAura(Child(scene, "PowerParticle", root), kPowerColor);
    ParticleSystem& weight = AddAura(Child(scene, "WeightParticle", root), kWeightColor);
    AddAuraSound(power, "powerUp_Power_Particle");
    AddAuraSound(weight, "powerUp_Weight_Particle");
    player.powerUp_Power_Particle = &power;
    player.powerUp_Weight_Particle = &weight;
}

// Drawing orders of a character's looks, from its body's: a halo and fins behind it, bands and a
// propeller on it, the face and the clock hand above.
constexpr int kBehind = -1;
constexpr int kOnBody = 1;
constexpr int kFace = 3;
constexpr int kHand = 5;

void AddFace(Scene& scene, GameObject& parent, int bodyOrder) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject& eye = Child(scene, "Eye", parent, {side * 0.75f, 0.4f, 0.0f});
        Paint(eye, Shape(ShapeKind::Circle, {1.0f, 1.0f}), kEyeWhite, bodyOrder + kFace);
        GameObject& pupil = Child(scene, "Pupil", eye, {0.0f, 0.12f, 0.0f});
        Paint(pupil, Shape(ShapeKind::Circle, {0.5f, 0.5f}), kPupil, bodyOrder + kFace + 1);
    }
}

void BuildBodyShape(Scene& scene, GameObject& root, const Look& look, int bodyOrder) {
    GameObject& body = Child(scene, "Body", root);
    Paint(body, look.body, look.main, bodyOrder);
    AddFace(scene, body, bodyOrder);
}

// Character 7: eight rings stepping through the rainbow.
void BuildRainbowBands(Scene& scene, GameObject& root, int bodyOrder) {
    GameObject& bands = Child(scene, "Bands", root);
    auto& rainbow = bands.AddComponent<Player_07_rainbow>();
    rainbow.colors = kRainbow;
    rainbow.bands8 = true;
    for (int band = 0; band < 8; ++band) {
        const float diameter = 4.8f - 0.55f * static_cast<float>(band);
        GameObject& ring = Child(scene, "Band", bands);
        rainbow.bands.emplace_back(&Paint(ring, Shape(ShapeKind::Circle, {diameter, diameter}), kRainbow[band],
                                          bodyOrder + kOnBody + band / 4));
    }
    AddFace(scene, bands, bodyOrder);
}

// Character 8: a hand that ticks round once a second.
void BuildTicker(Scene& scene, GameObject& root, const Look& look, int bodyOrder) {
    GameObject& hand = Child(scene, "Hand", root);
    hand.AddComponent<Player_08_deathSpin>();
    GameObject& needle = Child(scene, "Needle", hand, {0.0f, 1.0f, 0.0f});
    Paint(needle, Rounded({0.45f, 2.0f}, 0.2f), look.accent.WithAlpha(0.9f), bodyOrder + kHand);
    GameObject& hub = Child(scene, "Hub", root);
    Paint(hub, Shape(ShapeKind::Circle, {0.8f, 0.8f}), kPupil, bodyOrder + kHand + 1);
}

// Character 9: the fins of a rocket.
void BuildFins(Scene& scene, GameObject& root, const Look& look, int bodyOrder) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject& fin = Child(scene, "Fin", root, {side * 1.6f, -1.8f, 0.0f});
        Paint(fin, Shape(ShapeKind::Triangle, {1.4f, 1.6f}), look.accent, bodyOrder + kBehind);
    }
}

// Character 10: a propeller on top.
GameObject& BuildPropeller(Scene& scene, GameObject& root, const Look& look, int bodyOrder) {
    GameObject& spinner = Child(scene, "Spinner", root, {0.0f, 2.7f, 0.0f});
    for (float angle : {0.0f, 90.0f}) {
        GameObject& blade = Child(scene, "Blade", spinner);
        blade.transform.SetLocalEulerZ(angle);
        Paint(blade, Rounded({3.2f, 0.5f}, 0.2f), look.accent, bodyOrder + kOnBody + 1);
    }
    return spinner;
}

// What makes each character recognisable, shared by the playing character and its portrait.
// Returns character 10's propeller, which the playing one spins.
GameObject* BuildLooks(Scene& scene, GameObject& root, int number, int bodyOrder) {
    const Look& look = Looks()[number];
    if (number == 7) {
        BuildRainbowBands(scene, root, bodyOrder);
    } else {
        BuildBodyShape(scene, root, look, bodyOrder);
    }
    switch (number) {
        case 8: BuildTicker(scene, root, look, bodyOrder); break;
        case 9: BuildFins(scene, root, look, bodyOrder); break;
        case 10: return &BuildPropeller(scene, root, look, bodyOrder);
        case 12: Paint(Child(scene, "Halo", root), Ring(6.4f, 0.3f), look.accent, bodyOrder + kBehind); break;
        default: break;
    }
    return nullptr;
}

// Character 7's trail steps through the rainbow with its bands.
void ColorTrailAsRainbow(Player& player) {
    GameObject& trail = *player.trail.Get();
    auto& trailColors = trail.AddComponent<Player_07_rainbowTrail>();
    trailColors.colors = kRainbow;
    trailColors.trail = trail.GetComponent<engine::TrailRenderer>();
}

// Character 10's propeller spins up at each fwump and runs down.
void DrivePropeller(Player& player, GameObject& spinner) {
    player.player_10_spinner = spinner.Handle();
    player.player_10_spinSpeed = 12.0f;
    player.player_10_spinSpeeda = player.player_10_spinSpeed;
}

// Character 11: sparkles beside every puff.
void BuildSparkles(Scene& scene, Player& player) {
    constexpr Color kSparkle{1.0f, 1.0f, 0.8f, 1.0f};
    GameObject& holder = *player.allBoostParticles.Get();
    player.player_11_boostParticle = AddPuffs(scene, holder, "Sparkle", kSparkle, 60);
}

// What the characters do beyond their looks.
void BuildPlayExtras(Scene& scene, Player& player, int number, GameObject* spinner) {
    switch (number) {
        case 7: ColorTrailAsRainbow(player); break;
        // Leaves a booster ring at every fwump.
        case 9: player.player_09_booster = kBoosterTemplate; break;
        case 10: DrivePropeller(player, *spinner); break;
        case 11: BuildSparkles(scene, player); break;
        default: break;
    }
}

std::string ExitTemplateName(int number) { return CharacterTemplateName(number) + "_Exit"; }

// The character leaving at a win: it shoots up out of the finish, spinning and shrinking, and
// strews sparks in its own colours on the way; a gold flash marks where it left.
GameObject& BuildExit(Scene& scene, int number) {
    const Look& look = Looks()[number];
    GameObject& root = scene.CreateObject("PlayerExit");
    GameObject& portrait = BuildCharacterPortrait(scene, root, number, Player::kGrownScale, kBodyOrder);
    ParticleSystem& sparks = AddAura(root, look.accent);
    sparks.playOnAwake = true;
    sparks.rateOverTime = 90.0f;
    sparks.startColor = {look.main, look.accent};
    sparks.maxParticles = 120;
    sparks.particleShape = ShapeKind::Triangle;
    auto& flight = root.AddComponent<FlyAway>();
    flight.look = portrait.Handle();
    flight.trail = &sparks;
    // World space: the flash stays at the finish while the character flies on.
    GameObject& flash = Child(scene, "Flash", root);
    auto& ring = flash.AddComponent<ParticleSystem>();
    ring.looping = false;
    ring.duration = 0.6f;
    ring.rateOverTime = 0.0f;
    ring.bursts = {engine::ParticleBurst{0.0f, 1, 1, 0.01f}};
    ring.maxParticles = 1;
    ring.simulationSpace = engine::SimulationSpace::World;
    ring.shapeRadius = 0.0f;
    ring.startSpeed = 0.0f;
    ring.startLifetime = 0.6f;
    ring.startSize = 1.0f;
    ring.sizeAtEnd = 6.0f;
    ring.startColor = kWinGold;
    ring.colorOverLifetime = true;
    ring.colorAtEnd = kWinGold.WithAlpha(0.0f);
    ring.particleShape = ShapeKind::Ring;
    ring.sortingOrder = kParticleOrder;
    return root;
}

}  // namespace

GameObject& BuildPlayableCharacter(Scene& scene, int number, CharacterComponent make) {
    const Look& look = Looks()[number];
    GameObject& root = scene.CreateObject("Player");
    root.tag = "Player";
    engine::Rigidbody2D& body = AddBody(root);
    Player& player = make(root);
    player.playerRB = &body;
    player.deathParticle = kDeathParticleTemplate;
    player.growParticle = kGrowParticleTemplate;
    player.playerSpawnPreamble = kSpawnPreambleTemplate;
    player.finishChallengeParticle = kFinishChallengeParticleTemplate;
    player.winParticle = ExitTemplateName(number);
    player.playerInstruct = kPlayerInstructTemplate;
    BuildTrail(scene, root, player, look);
    AttachPowerupParts(scene, root, look.main);
    GameObject* spinner = BuildLooks(scene, root, number, kBodyOrder);
    BuildGlow(scene, root, player, look);
    BuildMeter(scene, root, player, look);
    BuildAim(scene, root, player, look);
    BuildBoostEffects(scene, root, player, look);
    BuildLeaveBehind(scene, root, player, look);
    BuildPowerUpAuras(scene, root, player);
    BuildPlayExtras(scene, player, number, spinner);
    return root;
}

std::string CharacterTemplateName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Player_%02d", number);
    return name;
}

GameObject& BuildCharacterPortrait(Scene& scene, GameObject& parent, int number, float scale, int bodyOrder) {
    GameObject& portrait = Child(scene, "Portrait", parent);
    portrait.transform.localScale = glm::vec3(scale);
    BuildLooks(scene, portrait, number, bodyOrder);
    return portrait;
}

void RegisterCharacterTemplates(Scene& scene) {
    RegisterCharacterEffects(scene);
    for (int number = 0; number < kCharacterCount; ++number) {
        scene.RegisterTemplate(CharacterTemplateName(number), [number](Scene& s) -> GameObject& {
            return BuildPlayableCharacter(s, number, [](GameObject& root) -> Player& { return root.AddComponent<Player>(); });
        });
        scene.RegisterTemplate(ExitTemplateName(number), [number](Scene& s) -> GameObject& { return BuildExit(s, number); });
    }
}
