/*
 * Builds the cover that hides the screen during a transition: two coloured walls with glowing
 * edges and sparks, a plain exit background and a choice of loading indicators.
 * RegisterTransitionContent hands BuildTransitionCover to the scene as a template, and
 * instantiating it creates the whole object tree under one root. The TransitionManager on that
 * root receives handles to the parts. The walls, the exit background and the indicators start
 * inactive, so a new cover shows nothing until something activates them.
 */
#include "content/transition_content.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/fill_view.h"
#include "ui/transition_manager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeSpec;
using engine::SpriteRenderer;

// Each wall reaches past half of the usual screens, and is stretched over wider ones, so the two
// always meet without a gap.
constexpr float kWallWidth = 40.0f;
constexpr float kWallHeight = 80.0f;
constexpr float kEdgeWidth = 0.18f;

// The cover draws over everything; its indicators over the cover.
constexpr int kExitBackgroundOrder = 900;
// The fill takes this order, the edge strip one more and the sparks two more, so leave room above
// it when changing the numbers. The indicators stay on top at 1100.
constexpr int kWallOrder = 1000;
constexpr int kIndicatorOrder = 1100;

constexpr Color kWallFill{0.085f, 0.095f, 0.14f, 1.0f};
constexpr Color kLeftEdge{0.25f, 0.85f, 1.0f, 1.0f};
constexpr Color kRightEdge{1.0f, 0.35f, 0.65f, 1.0f};
constexpr Color kExitFill{0.03f, 0.035f, 0.055f, 1.0f};
constexpr Color kIndicatorColor{0.95f, 0.95f, 1.0f, 1.0f};

ShapeSpec Shape(ShapeKind kind, glm::vec2 size) {
    ShapeSpec shape;
    shape.kind = kind;
    shape.size = size;
    return shape;
}

ShapeSpec Box(glm::vec2 size) { return Shape(ShapeKind::Rectangle, size); }

SpriteRenderer& AddShape(GameObject& object, ShapeSpec shape, Color color, int order) {
    auto& sprite = object.AddComponent<SpriteRenderer>(std::move(shape), color);
    sprite.sortingOrder = order;
    return sprite;
}

// The position is relative to the parent, so parts placed under a wall travel with it.
GameObject& Child(Scene& scene, const char* name, GameObject& parent, glm::vec3 localPosition = {}) {
    GameObject& child = scene.CreateObject(name, &parent);
    child.transform.localPosition = localPosition;
    return child;
}

// Sparks streaming off the wall's leading edge while it moves; `side` is -1 left, +1 right.
engine::ParticleSystem& AddEdgeSparks(Scene& scene, GameObject& wall, float side, Color color) {
    // The emitter sits on the outer border of the edge strip: for the left wall at x = -0.18,
    // where the strip covers -0.18 to 0.
    GameObject& emitter = Child(scene, "Sparks", wall, {side * kEdgeWidth, 0.0f, 0.0f});
    auto& sparks = emitter.AddComponent<engine::ParticleSystem>();
    sparks.sortingOrder = kWallOrder + 2;
    // World space leaves the emitted sparks behind as the wall moves on, which gives the streaming
    // look.
    sparks.simulationSpace = engine::SimulationSpace::World;
    sparks.shape = engine::EmissionShape::Box;
    sparks.boxSize = {kEdgeWidth, 24.0f};
    sparks.rateOverTime = 90.0f;
    sparks.startLifetime = {0.25f, 0.6f};
    sparks.startSpeed = {0.5f, 2.0f};
    sparks.startSize = {0.06f, 0.16f};
    sparks.startColor = color;
    sparks.colorOverLifetime = true;
    sparks.colorAtEnd = engine::colors::kClear;
    sparks.sizeAtEnd = 0.3f;
    // Well above what the rate needs: 90 a second living at most 0.6 seconds makes about 54 at a
    // time.
    sparks.maxParticles = 200;
    return sparks;
}

// A wall whose pivot is its leading edge: the fill extends away from the screen's centre.
GameObject& BuildWall(Scene& scene, GameObject& root, const char* name, float side, Color edge,
                      engine::ComponentRef<engine::ParticleSystem>& sparksRef) {
    GameObject& wall = Child(scene, name, root);
    // Only the fill hangs under Reach, so the FillView there leaves the strip and the sparks
    // alone. Reach has its origin on the wall's leading edge, so resizing it moves the far side
    // and not the edge.
    GameObject& reach = Child(scene, "Reach", wall);
    reach.AddComponent<FillView>().size = {kWallWidth, kWallHeight};
    // Half a width to the side puts the near border on the pivot: the left fill is centred at -20
    // and covers -40 to 0.
    GameObject& fill = Child(scene, "Fill", reach, {side * kWallWidth * 0.5f, 0.0f, 0.0f});
    AddShape(fill, Box({kWallWidth, kWallHeight}), kWallFill, kWallOrder);
    GameObject& strip = Child(scene, "Edge", wall, {side * kEdgeWidth * 0.5f, 0.0f, 0.0f});
    AddShape(strip, Box({kEdgeWidth, kWallHeight}), edge, kWallOrder + 1);
    // Written through the reference so that the caller's TransitionManager field points at this
    // wall's emitter.
    sparksRef = &AddEdgeSparks(scene, wall, side, edge);
    wall.SetActive(false);
    return wall;
}

void AddDot(Scene& scene, GameObject& parent, glm::vec3 at, float diameter) {
    GameObject& dot = Child(scene, "Dot", parent, at);
    AddShape(dot, Shape(ShapeKind::Circle, {diameter, diameter}), kIndicatorColor, kIndicatorOrder);
}

// Three dots in a row: the usual indicator.
void BuildDotsIndicator(Scene& scene, GameObject& indicator) {
    for (float x : {-0.7f, 0.0f, 0.7f}) AddDot(scene, indicator, {x, 0.0f, 0.0f}, 0.36f);
}

// A ring with a dot riding on it.
void BuildRingIndicator(Scene& scene, GameObject& indicator) {
    ShapeSpec ring = Shape(ShapeKind::Ring, {1.4f, 1.4f});
    ring.thickness = 0.12f;
    // The ring is drawn by the indicator object itself; its dot is a child at 0.7, half of the 1.4
    // diameter, so turning the indicator carries the dot around the ring.
    AddShape(indicator, std::move(ring), kIndicatorColor, kIndicatorOrder);
    AddDot(scene, indicator, {0.0f, 0.7f, 0.0f}, 0.34f);
}

// Three stacked chevrons pointing up, the way the climb goes.
void BuildClimbIndicator(Scene& scene, GameObject& indicator) {
    for (float y : {-0.55f, 0.0f, 0.55f}) {
        GameObject& chevron = Child(scene, "Chevron", indicator, {0.0f, y, 0.0f});
        AddShape(chevron, Shape(ShapeKind::Triangle, {0.8f, 0.4f}), kIndicatorColor, kIndicatorOrder);
    }
}

std::vector<engine::ObjectHandle> BuildIndicators(Scene& scene, GameObject& root) {
    using Builder = void (*)(Scene&, GameObject&);
    std::vector<engine::ObjectHandle> indicators;
    // The order here is the order in the returned list: dots, ring, climb. All three objects share
    // one name, so tell them apart by their index.
    for (Builder build : {BuildDotsIndicator, BuildRingIndicator, BuildClimbIndicator}) {
        GameObject& indicator = Child(scene, "LoadingIndicator", root);
        build(scene, indicator);
        indicator.SetActive(false);
        indicators.push_back(indicator.Handle());
    }
    return indicators;
}

GameObject& BuildTransitionCover(Scene& scene) {
    GameObject& root = scene.CreateObject("TransitionManager");
    // Added before the parts are built, because BuildWall fills the particle references of this
    // component directly.
    auto& cover = root.AddComponent<TransitionManager>();
    cover.leftWall = BuildWall(scene, root, "TransitionWallLeft", -1.0f, kLeftEdge, cover.leftParticle).Handle();
    cover.rightWall = BuildWall(scene, root, "TransitionWallRight", 1.0f, kRightEdge, cover.rightParticle).Handle();
    GameObject& exit = Child(scene, "TransitionExitBackground", root);
    // Twice a wall's width and centred on the root, so it spans both halves. It has the lowest
    // order of the cover, and closed walls and indicators draw over it.
    AddShape(exit, Box({kWallWidth * 2.0f, kWallHeight}), kExitFill, kExitBackgroundOrder);
    exit.AddComponent<FillView>().size = {kWallWidth * 2.0f, kWallHeight};
    exit.SetActive(false);
    cover.exitBackground = exit.Handle();
    cover.loadingIndicators = BuildIndicators(scene, root);
    return root;
}

}  // namespace

void RegisterTransitionContent(Scene& scene) { scene.RegisterTemplate(kTransitionCoverTemplate, BuildTransitionCover); }
