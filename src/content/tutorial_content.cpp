/*
 * Builds the picture that teaches the tap: a pointing hand below a faint arrow, with two particle
 * emitters that animate it. BuildTutorial registers the picture as a template and creates the
 * object with the Tutorial component; no hint is created at that point. When the template is
 * instantiated, BuildPlayerInstruct turns each row of kPicture into a child sprite and then adds
 * the ripples and the chevrons. Positions are relative to the hint's root, and both emitters are
 * placed from the same fingertip and arrow constants as the arrow.
 */
#include "content/tutorial_content.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/round/tutorial.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;

// Over the track and the barrier, so the hint is never hidden.
constexpr int kHintOrder = 600;

constexpr Color kHandColor{0.93f, 0.96f, 1.0f, 1.0f};
constexpr Color kCuffColor{0.45f, 0.8f, 1.0f, 1.0f};
constexpr Color kRippleColor{0.45f, 0.85f, 1.0f, 0.9f};
constexpr Color kArrowColor{0.45f, 0.85f, 1.0f, 0.28f};
constexpr Color kChevronColor{0.6f, 0.95f, 1.0f, 0.95f};

// The hand points up with its fingertip here; ripples spread from it.
constexpr glm::vec3 kFingertip{-0.12f, 0.05f, 0.0f};
// The arrow's lower and upper ends; the shaft, the head and the chevrons' start are derived from
// these.
constexpr float kArrowBase = 0.55f;
constexpr float kArrowTop = 2.05f;

// One static sprite of the picture; the position is its centre, relative to the hint.
struct Part {
    const char* name;
    ShapeKind kind;
    glm::vec2 size;
    glm::vec3 position;
    float turnDegrees;
    Color color;
};

// The 0.5 is the height of the arrow head: 2.05 - 0.55 - 0.5 leaves a shaft of 1.0. Change it
// together with the head's size in kPicture.
constexpr float kShaftHeight = kArrowTop - kArrowBase - 0.5f;

// All rows share one sorting order, so overlapping parts need the same colour, as the finger, palm
// and thumb have. The arrow is translucent and its two parts must meet without overlapping: the
// shaft covers 0.55 to 1.55 and the head 1.55 to 2.05.
const Part kPicture[] = {
    {"Finger", ShapeKind::Capsule, {0.22f, 0.8f}, {-0.12f, -0.3f, 0.0f}, 0.0f, kHandColor},
    {"Palm", ShapeKind::RoundedRectangle, {0.62f, 0.6f}, {0.04f, -0.85f, 0.0f}, 0.0f, kHandColor},
    {"Thumb", ShapeKind::Capsule, {0.2f, 0.46f}, {-0.34f, -0.78f, 0.0f}, 40.0f, kHandColor},
    {"Cuff", ShapeKind::RoundedRectangle, {0.5f, 0.2f}, {0.04f, -1.27f, 0.0f}, 0.0f, kCuffColor},
    {"Arrow Shaft", ShapeKind::Rectangle, {0.16f, kShaftHeight}, {kFingertip.x, kArrowBase + kShaftHeight * 0.5f, 0.0f},
     0.0f, kArrowColor},
    {"Arrow Head", ShapeKind::Triangle, {0.6f, 0.5f}, {kFingertip.x, kArrowTop - 0.25f, 0.0f}, 0.0f, kArrowColor},
};

void AddPart(Scene& scene, GameObject& hint, const Part& part) {
    GameObject& object = scene.CreateObject(part.name, &hint);
    object.transform.localPosition = part.position;
    object.transform.SetLocalEulerZ(part.turnDegrees);
    engine::ShapeSpec shape;
    shape.kind = part.kind;
    shape.size = part.size;
    shape.cornerRadius = 0.14f;
    object.AddComponent<engine::SpriteRenderer>(shape, part.color).sortingOrder = kHintOrder;
}

engine::ParticleSystem& AddEmitter(Scene& scene, GameObject& hint, const char* name, glm::vec3 position) {
    GameObject& object = scene.CreateObject(name, &hint);
    object.transform.localPosition = position;
    auto& emitter = object.AddComponent<engine::ParticleSystem>();
    // One above the still parts, so ripples and chevrons show over the hand and the arrow.
    emitter.sortingOrder = kHintOrder + 1;
    emitter.colorOverLifetime = true;
    return emitter;
}

// The tap: a ring swelling and fading from the fingertip, one per beat of the pulse.
void AddRipples(Scene& scene, GameObject& hint) {
    auto& ripples = AddEmitter(scene, hint, "Ripples", kFingertip);
    ripples.particleShape = ShapeKind::Ring;
    ripples.shape = engine::EmissionShape::Circle;
    // With no radius and no speed each ring stays on the fingertip and only grows.
    ripples.shapeRadius = 0.0f;
    ripples.startSpeed = 0.0f;
    ripples.rateOverTime = 1.4f;
    // At 1.4 rings a second a new one comes about every 0.71 seconds, just after the previous one
    // has faded.
    ripples.startLifetime = 0.7f;
    ripples.startSize = 0.3f;
    ripples.sizeAtEnd = 4.0f;
    ripples.startColor = kRippleColor;
    ripples.colorAtEnd = kRippleColor.WithAlpha(0.0f);
    ripples.maxParticles = 4;
}

// The result: chevrons running up the arrow.
void AddChevrons(Scene& scene, GameObject& hint) {
    auto& chevrons = AddEmitter(scene, hint, "Chevrons", {kFingertip.x, kArrowBase, 0.0f});
    chevrons.particleShape = ShapeKind::Triangle;
    chevrons.shape = engine::EmissionShape::Box;
    chevrons.boxSize = {0.0f, 0.0f};
    // Speed times lifetime sets the travel: 1.6 * 0.9 = 1.44, so a chevron starting at 0.55 fades
    // out near 1.99, just under the arrow's tip at 2.05.
    chevrons.startSpeed = 1.6f;
    chevrons.rateOverTime = 2.8f;
    chevrons.startLifetime = 0.9f;
    chevrons.startSize = 0.34f;
    chevrons.sizeAtEnd = 0.7f;
    chevrons.startColor = kChevronColor;
    chevrons.colorAtEnd = kChevronColor.WithAlpha(0.0f);
    chevrons.maxParticles = 6;
}

GameObject& BuildPlayerInstruct(Scene& scene) {
    GameObject& hint = scene.CreateObject("Player Instruct");
    for (const Part& part : kPicture) AddPart(scene, hint, part);
    AddRipples(scene, hint);
    AddChevrons(scene, hint);
    return hint;
}

}  // namespace

GameObject& BuildTutorial(Scene& scene) {
    // Registered before the Tutorial component exists, so the template is there whenever that
    // component asks for it.
    scene.RegisterTemplate(kPlayerInstructTemplate, BuildPlayerInstruct);
    GameObject& tutorial = scene.CreateObject("Tutorial");
    tutorial.AddComponent<Tutorial>();
    return tutorial;
}
