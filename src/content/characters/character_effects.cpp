/*
 * Registers the scene templates for the particle effects characters leave behind. Each builder
 * makes a root object and gives it a burst described by a Burst; the finish celebration adds child
 * throwers and the booster a painted ring. They all go through AddBurst, which sets the shared
 * one-shot behaviour, and callers that need a different look change the returned system
 * afterwards.
 */
#include "content/characters/character_effects.h"

#include "content/characters/character_shapes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"

namespace {

using character_shapes::Paint;
using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Scene;

// Particles draw at this order; the booster's ring takes one less, 129, to stay beneath its
// flames.
constexpr int kEffectOrder = 130;

constexpr Color kPale{0.92f, 0.96f, 1.0f, 1.0f};
constexpr Color kBuzz{0.55f, 0.85f, 1.0f, 0.9f};
constexpr Color kFinish{1.0f, 0.9f, 0.35f, 1.0f};
constexpr Color kFlame{1.0f, 0.8f, 0.3f, 1.0f};

struct Burst {
    int count;
    float speedMin;
    float speedMax;
    float lifetime;
    float size;
    Color color;
};

// A one-shot burst in every direction, staying where it was made.
ParticleSystem& AddBurst(GameObject& object, const Burst& burst) {
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.looping = false;
    particles.duration = 0.2f;
    // No steady emission: the particles come from the single burst below, and maxParticles leaves
    // room for exactly its count.
    particles.rateOverTime = 0.0f;
    particles.bursts = {engine::ParticleBurst{0.0f, burst.count, 1, 0.01f}};
    particles.maxParticles = burst.count;
    particles.simulationSpace = engine::SimulationSpace::World;
    particles.shape = engine::EmissionShape::Circle;
    particles.shapeRadius = 0.1f;
    particles.startSpeed = {burst.speedMin, burst.speedMax};
    particles.startLifetime = {burst.lifetime * 0.5f, burst.lifetime};
    particles.startSize = {burst.size * 0.5f, burst.size};
    particles.startColor = burst.color;
    particles.colorOverLifetime = true;
    // Ends on the same colour at zero alpha, so particles fade out without changing hue.
    particles.colorAtEnd = burst.color.WithAlpha(0.0f);
    particles.sizeAtEnd = 0.2f;
    particles.sortingOrder = kEffectOrder;
    return particles;
}

GameObject& BuildEffect(Scene& scene, const char* name, const Burst& burst) {
    GameObject& root = scene.CreateObject(name);
    AddBurst(root, burst);
    return root;
}

// Confetti in four colours thrown up from the finish line and falling back, over a gold flash:
// nothing like the pale burst of a death.
constexpr Color kConfetti[] = {
    {1.0f, 0.84f, 0.3f, 1.0f}, {0.3f, 0.88f, 1.0f, 1.0f}, {1.0f, 0.42f, 0.7f, 1.0f}, {0.5f, 1.0f, 0.55f, 1.0f}};

// Each colour gets its own child object with its own particle system, since a system has one start
// colour and one particle shape. The settings after AddBurst replace its defaults and must stay
// after it.
void AddConfetti(Scene& scene, GameObject& root, Color color, engine::ShapeKind shape) {
    GameObject& thrower = scene.CreateObject("Confetti", &root);
    ParticleSystem& confetti = AddBurst(thrower, {36, 5.0f, 12.0f, 2.4f, 0.26f, color});
    confetti.shape = engine::EmissionShape::Cone;
    confetti.coneAngle = 60.0f;
    confetti.shapeRadius = 3.0f;
    confetti.gravityModifier = 0.6f;
    confetti.particleShape = shape;
    confetti.sizeAtEnd = 0.8f;
    confetti.colorAtEnd = color.WithAlpha(0.0f);
}

GameObject& BuildFinishCelebration(Scene& scene) {
    GameObject& root = BuildEffect(scene, kFinishChallengeParticleTemplate, {60, 2.0f, 7.0f, 0.8f, 0.22f, kFinish});
    int kind = 0;
    for (const Color& color : kConfetti) {
        // Alternates along the colours: the first and third are rectangles, the second and fourth
        // triangles. With 36 pieces each they add 144 to the flash's 60.
        AddConfetti(scene, root, color, kind++ % 2 == 0 ? engine::ShapeKind::Rectangle : engine::ShapeKind::Triangle);
    }
    return root;
}

// A soft ring left on the track with a puff of flame.
GameObject& BuildBooster(Scene& scene) {
    GameObject& root = BuildEffect(scene, kBoosterTemplate, {24, 0.5f, 2.0f, 0.5f, 0.16f, kFlame});
    // The ring is a sprite, not a particle, so the burst's fading does not touch it.
    Paint(root, character_shapes::Ring(0.7f, 0.08f), kFlame.WithAlpha(0.45f), kEffectOrder - 1);
    return root;
}

}  // namespace

// Each template is registered under the same constant that its builder gives to the root object,
// so the two names can't drift apart.
void RegisterCharacterEffects(Scene& scene) {
    scene.RegisterTemplate(kDeathParticleTemplate, [](Scene& s) -> GameObject& {
        return BuildEffect(s, kDeathParticleTemplate, {90, 2.0f, 9.0f, 0.9f, 0.3f, kPale});
    });
    scene.RegisterTemplate(kGrowParticleTemplate, [](Scene& s) -> GameObject& {
        return BuildEffect(s, kGrowParticleTemplate, {40, 1.5f, 4.0f, 0.5f, 0.18f, kPale});
    });
    scene.RegisterTemplate(kSpawnPreambleTemplate, [](Scene& s) -> GameObject& {
        return BuildEffect(s, kSpawnPreambleTemplate, {30, 0.3f, 1.2f, 1.2f, 0.12f, kBuzz});
    });
    scene.RegisterTemplate(kFinishChallengeParticleTemplate, BuildFinishCelebration);
    scene.RegisterTemplate(kBoosterTemplate, BuildBooster);
}
