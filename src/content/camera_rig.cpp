#include "content/camera_rig.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/round/camera_follow.h"
#include "game/round/camera_shake_new.h"
#include "presentation/fill_view.h"
#include "presentation/resolution_matcher.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;

// The camera leads the player so that more of the track above is in view.
constexpr glm::vec3 kOffset{0.0f, 2.5f, 0.0f};
// Climb per 1/60 s (0.48 and 0.38 units per second): a patient climber, one straight full
// fwump every 4.7 s or so, stays ahead; with the character sinking as well, one who stops
// tapping is caught within about 5 s.
constexpr float kSurvivalSpeed = 0.008f;
constexpr float kChallengeSpeed = 0.0064f;

// The deadly edge lies this far below the barrier's origin. The origin is pulled up to 0.375 below
// the camera's centre, so the edge sits about 3.9 units under a player held at the follow offset,
// still in view above the bottom of the screen (5.5 under), and well clear of a player resting on
// the starting ledge (y -3) before the climb.
constexpr float kEdgeDepth = 6.0f;
// The trigger's width, far past the walls; the look is stretched over wider windows.
constexpr float kWidth = 60.0f;
constexpr float kBodyDepth = 12.0f;
constexpr float kBandHeight = 0.22f;

// Above the track and its hazards, below the interface.
constexpr int kBodyOrder = 500;
constexpr int kGlowOrder = 501;
constexpr int kBandOrder = 502;
constexpr int kSparkOrder = 503;

constexpr Color kBodyFill{0.32f, 0.03f, 0.07f, 0.92f};
constexpr Color kBandColor{1.0f, 0.32f, 0.18f, 1.0f};
constexpr Color kGlowColor{1.0f, 0.22f, 0.12f, 1.0f};
constexpr Color kSparkColor{1.0f, 0.75f, 0.35f, 1.0f};

// Soft light rising off the edge: equal faint layers stacked from it, so the light fades evenly upward.
constexpr int kGlowLayers = 8;
constexpr float kGlowStep = 0.22f;
constexpr float kGlowLayerAlpha = 0.06f;

void AddStrip(Scene& scene, GameObject& parent, const char* name, float bottom, float height, Color color,
              int order) {
    GameObject& strip = scene.CreateObject(name, &parent);
    strip.transform.localPosition = {0.0f, bottom + height * 0.5f, 0.0f};
    engine::ShapeSpec shape;
    shape.size = {kWidth, height};
    strip.AddComponent<engine::SpriteRenderer>(shape, color).sortingOrder = order;
}

void AddSparks(Scene& scene, GameObject& barrier) {
    GameObject& emitter = scene.CreateObject("Sparks", &barrier);
    emitter.transform.localPosition = {0.0f, -kEdgeDepth, 0.0f};
    auto& sparks = emitter.AddComponent<engine::ParticleSystem>();
    sparks.sortingOrder = kSparkOrder;
    sparks.simulationSpace = engine::SimulationSpace::World;
    sparks.shape = engine::EmissionShape::Box;
    sparks.boxSize = {24.0f, 0.1f};
    sparks.rateOverTime = 45.0f;
    sparks.startLifetime = {0.3f, 0.8f};
    sparks.startSpeed = {0.4f, 1.5f};
    sparks.startSize = {0.05f, 0.13f};
    sparks.startColor = kSparkColor;
    sparks.colorOverLifetime = true;
    sparks.colorAtEnd = kGlowColor.WithAlpha(0.0f);
    sparks.sizeAtEnd = 0.4f;
    sparks.maxParticles = 120;
}

GameObject& BuildRearBarrier(Scene& scene, CameraFollow& follow) {
    GameObject& barrier = scene.CreateObject("Rear Barrier");
    barrier.tag = "RearBarrier";
    const float edge = -kEdgeDepth;
    GameObject& look = scene.CreateObject("Look", &barrier);
    look.AddComponent<FillView>().size = {kWidth, 0.0f};
    AddStrip(scene, look, "Body", edge - kBodyDepth, kBodyDepth, kBodyFill, kBodyOrder);
    for (int layer = 1; layer <= kGlowLayers; ++layer) {
        AddStrip(scene, look, "Glow", edge, kGlowStep * layer, kGlowColor.WithAlpha(kGlowLayerAlpha), kGlowOrder);
    }
    AddStrip(scene, look, "Band", edge - kBandHeight * 0.5f, kBandHeight, kBandColor, kBandOrder);
    AddSparks(scene, barrier);

    auto& trigger = barrier.AddComponent<engine::BoxCollider2D>(glm::vec2(kWidth, kBodyDepth));
    trigger.SetOffset({0.0f, edge - kBodyDepth * 0.5f});
    trigger.SetTrigger(true);
    // Armed only while the camera follows a round.
    trigger.SetEnabled(false);

    follow.rearBarrier = barrier.Handle();
    follow.rearBarrierCollider = &trigger;
    return barrier;
}

}  // namespace

GameObject& BuildCameraRig(Scene& scene) {
    GameObject& rig = scene.CreateObject("Camera Rig");
    auto& follow = rig.AddComponent<CameraFollow>();
    follow.offset = kOffset;
    follow.rearBarrierSpeed = kSurvivalSpeed;
    follow.rearBarrierSpeedChallenge = kChallengeSpeed;

    GameObject& view = scene.CreateObject("Camera", &rig);
    auto& camera = view.AddComponent<engine::Camera>();
    view.AddComponent<ResolutionMatcher>();
    view.AddComponent<CameraShakeNew>();
    scene.engine().render().SetMainCamera(&camera);

    BuildRearBarrier(scene, follow);
    return rig;
}
