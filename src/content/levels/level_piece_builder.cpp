/*
 * Turns piece definitions into scene objects. Registration stores one factory per piece, and each
 * call of a factory makes a root object and fills it with the piece's entries. An entry's top is
 * worked out first, because it picks the 8-unit band that becomes the entry's parent, and the
 * entry's height is then stored relative to that band. Solids get a collider and their paint here,
 * while spawners and hazards are only placed and then handed to the caller's hooks.
 */
#include "content/levels/level_piece_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <glm/trigonometric.hpp>

#include "content/levels/empty_piece_remover.h"
#include "content/levels/level_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/round/cull_level_piece.h"
#include "game/round/move_level_piece.h"

namespace {

using engine::GameObject;
using engine::Scene;

// A core or lip shares the order of the solid it belongs to, so these numbers only rank whole
// entries against each other.
constexpr int kDecorationOrder = 10;
constexpr int kFinishLineOrder = 12;
constexpr int kPlatformOrder = 15;
constexpr int kWallOrder = 20;
constexpr int kMovingOrder = 21;

constexpr engine::Color kFinishLineColor{1.0f, 0.85f, 0.29f, 1.0f};

// A piece's origin sits half a normal piece above its floor, so band k is centred at k × 8.
constexpr float kBandHeight = kNormalPieceHeight;

// Highest point of a shape of half-size `half` turned by `degrees`, above its centre.
float TurnedHalfHeight(glm::vec2 half, float degrees) {
    // Half-size (2, 0.5) turned by 90 degrees reaches 2 above the centre, turned by 30 degrees 0.5
    // × 2 + 0.87 × 0.5, about 1.43.
    const float a = glm::radians(degrees);
    return std::abs(std::sin(a)) * half.x + std::abs(std::cos(a)) * half.y;
}

// Highest y of the turned points, relative to the entry's position; negative when they all lie
// below it. No points give -1e9, which BandIndex clamps to the lowest band.
float TurnedTop(const std::vector<glm::vec2>& points, float degrees) {
    const float a = glm::radians(degrees);
    float top = -1e9f;
    for (const glm::vec2& p : points) top = std::max(top, std::sin(a) * p.x + std::cos(a) * p.y);
    return top;
}

// Tops are in the piece's coordinates and serve only to choose a band.
float TopOf(const SolidEntry& solid) {
    switch (solid.shape) {
        case SolidShape::Box: return solid.position.y + TurnedHalfHeight(solid.size * 0.5f, solid.rotation);
        case SolidShape::Circle: return solid.position.y + solid.radius;
        case SolidShape::Polygon: return solid.position.y + TurnedTop(solid.points, solid.rotation);
    }
    return solid.position.y;
}

// Shapes other than polygons are measured by the turned box around them. For a circle that can be
// more than its real top, which at most puts it in a higher band.
float TopOf(const DecorationEntry& decoration) {
    if (decoration.shape.kind == engine::ShapeKind::Polygon) {
        return decoration.position.y + TurnedTop(decoration.shape.points, decoration.rotation);
    }
    return decoration.position.y + TurnedHalfHeight(decoration.shape.size * 0.5f, decoration.rotation);
}

// The top at the highest point of the travel, so the wall belongs to a band that reaches as high
// as it climbs. Resting at y 4 with half height 1 and maxY 10, it rises 6 and its top is 11. One
// that starts above maxY keeps its resting top.
float TopOf(const MovingEntry& moving) {
    const float rise = moving.moveOnY ? moving.maxY - moving.part.position.y : 0.0f;
    return TopOf(moving.part) + std::max(rise, 0.0f);
}

engine::ShapeSpec ShapeOf(const SolidEntry& solid) {
    engine::ShapeSpec shape;
    switch (solid.shape) {
        case SolidShape::Box:
            shape.kind = engine::ShapeKind::Rectangle;
            shape.size = solid.size;
            break;
        case SolidShape::Circle:
            shape.kind = engine::ShapeKind::Circle;
            // A shape's size is its full extent, so a circle gives its diameter.
            shape.size = glm::vec2(solid.radius * 2.0f);
            break;
        case SolidShape::Polygon:
            shape.kind = engine::ShapeKind::Polygon;
            shape.points = solid.points;
            break;
    }
    return shape;
}

// The collider takes the unturned size or points; the turn comes from the object's transform.
void AddCollider(GameObject& object, const SolidEntry& solid) {
    switch (solid.shape) {
        case SolidShape::Box: object.AddComponent<engine::BoxCollider2D>(solid.size); break;
        case SolidShape::Circle: object.AddComponent<engine::CircleCollider2D>(solid.radius); break;
        case SolidShape::Polygon: object.AddComponent<engine::PolygonCollider2D>(solid.points); break;
    }
}

// Each call adds a renderer, so a second shape for the same solid goes on a child object.
void Paint(GameObject& object, engine::ShapeSpec shape, engine::Color color, int order) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(std::move(shape), color);
    sprite.sortingOrder = order;
}

// The three kinds of surface read apart by shape and value in every palette, not by hue alone:
// a deadly solid is a bright rim of its colour round a dark core of it (hazards are the reverse:
// bright, ringed in dark), and a safe one is pale, rounded and lit along its top.
constexpr float kRimWidth = 0.14f;
constexpr float kCoreValue = 0.58f;
constexpr float kLedgeCorner = 0.14f;
constexpr float kLedgeLipHeight = 0.08f;
constexpr engine::Color kLedgeLip{0.78f, 0.84f, 0.95f, 1.0f};

engine::Color Darker(engine::Color color, float value) { return {color.r * value, color.g * value, color.b * value, color.a}; }

// +1 for an outline wound counter-clockwise, -1 for one wound clockwise: every corner of a convex
// outline turns the same way, or goes straight on.
float Winding(const std::vector<glm::vec2>& points) {
    // Corners with no turn, from edges in line or repeated points, say nothing, so the first real
    // turn decides. For (0,0), (1,0), (1,1) the cross product is 1: counter-clockwise.
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 in = points[(i + 1) % points.size()] - points[i];
        const glm::vec2 out = points[(i + 2) % points.size()] - points[(i + 1) % points.size()];
        const float turn = in.x * out.y - in.y * out.x;
        if (turn != 0.0f) return turn > 0.0f ? 1.0f : -1.0f;
    }
    return 1.0f;
}

// A convex outline, wound either way, with every edge moved `by` inwards: each corner moves along
// its bisector to where the two moved edges meet. Empty where it is too thin to keep a core.
std::vector<glm::vec2> InsetConvex(const std::vector<glm::vec2>& points, float by) {
    const float winding = Winding(points);
    // Turning an edge a quarter left points inside a counter-clockwise outline; `winding` flips
    // that for a clockwise one. Neighbouring points must differ, as an edge of zero length has no
    // direction to normalize.
    const auto inwardNormal = [&](size_t from) {
        const glm::vec2 along = glm::normalize(points[(from + 1) % points.size()] - points[from]);
        return winding * glm::vec2(-along.y, along.x);
    };
    std::vector<glm::vec2> inset;
    for (size_t i = 0; i < points.size(); ++i) {
        // Adding the size before subtracting 1 keeps the unsigned index from wrapping at corner 0.
        const glm::vec2 before = inwardNormal((i + points.size() - 1) % points.size());
        const glm::vec2 after = inwardNormal(i);
        // At a right angle the normals' dot product is 0, so the corner moves `by` along both. On
        // a straight run it is 1, and halving the doubled normal again gives exactly `by`.
        inset.push_back(points[i] + (before + after) * (by / (1.0f + glm::dot(before, after))));
    }
    // Where an edge would turn back, the outline is too thin there for a core.
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t next = (i + 1) % points.size();
        // A square of side 0.2 inset by 0.14 has edges running from 0.14 back to 0.06, against the
        // original direction, so it gets no core.
        if (glm::dot(inset[next] - inset[i], points[next] - points[i]) <= 0.0f) return {};
    }
    return inset;
}

// The solid's outline drawn `by` smaller all round; nothing when too little would be left.
std::optional<engine::ShapeSpec> CoreOf(const SolidEntry& solid, float by) {
    engine::ShapeSpec shape = ShapeOf(solid);
    switch (solid.shape) {
        case SolidShape::Box:
            // Both sides lose `by`, and what remains must be at least `by` wide. With 0.14, a 1 ×
            // 0.4 box shrinks to 0.72 × 0.12 and is refused; a side needs about 0.42.
            shape.size -= glm::vec2(2.0f * by);
            if (shape.size.x < by || shape.size.y < by) return std::nullopt;
            return shape;
        case SolidShape::Circle:
            shape.size -= glm::vec2(2.0f * by);
            if (shape.size.x < by) return std::nullopt;
            return shape;
        case SolidShape::Polygon:
            shape.points = InsetConvex(solid.points, by);
            if (shape.points.empty()) return std::nullopt;
            return shape;
    }
    return std::nullopt;
}

// The full shape in the solid's own colour forms the rim, and the darker core covers its middle. A
// solid too thin for a core stays bright all over.
void PaintDeadly(Scene& scene, GameObject& object, const SolidEntry& solid, int order) {
    Paint(object, ShapeOf(solid), solid.color, order);
    if (const auto core = CoreOf(solid, kRimWidth)) {
        Paint(scene.CreateObject("Core", &object), *core, Darker(solid.color, kCoreValue), order);
    }
}

// Only boxes get the rounded corners and the lip; circles and polygons are painted plainly in
// their colour.
void PaintSafe(Scene& scene, GameObject& object, const SolidEntry& solid, int order) {
    engine::ShapeSpec shape = ShapeOf(solid);
    if (solid.shape != SolidShape::Box) {
        Paint(object, std::move(shape), solid.color, order);
        return;
    }
    // Only the drawing is rounded: the collider added by AddSolid keeps its square corners.
    shape.kind = engine::ShapeKind::RoundedRectangle;
    shape.cornerRadius = kLedgeCorner;
    Paint(object, shape, solid.color, order);
    GameObject& lip = scene.CreateObject("Lip", &object);
    // The lip's centre sits one lip height below the top edge. On a box 1 high that is 0.42, so
    // the lip spans 0.38 to 0.46 and leaves a thin strip of the platform's colour above it.
    lip.transform.localPosition = {0.0f, solid.size.y * 0.5f - kLedgeLipHeight, 0.0f};
    engine::ShapeSpec lipShape;
    lipShape.kind = engine::ShapeKind::RoundedRectangle;
    // Shortened by the corner radius at both ends, so the lip stays on the straight part of the
    // top edge.
    lipShape.size = {solid.size.x - 2.0f * kLedgeCorner, kLedgeLipHeight};
    lipShape.cornerRadius = kLedgeLipHeight * 0.5f;
    Paint(lip, lipShape, kLedgeLip, order);
}

// Builds one piece; entries go to the band their top lies in, in that band's coordinates.
class PieceBuild {
public:
    // Height 32 gives 4 bands, 20 gives 3, and zero or less still gives 1. The slots start as
    // null.
    PieceBuild(Scene& scene, const PieceDefinition& piece, const PieceEntryHooks& hooks)
        : scene(scene), piece(piece), hooks(hooks), root(scene.CreateObject(piece.name)),
          bands(size_t(std::max(1.0f, std::ceil(piece.height / kBandHeight)))) {
        // A piece of one band uses its root as that band, so it is culled whole. In a taller piece
        // the bands carry the culling component and the root gets EmptyPieceRemover.
        if (bands.size() == 1) {
            root.AddComponent<Cull_Level_Piece>();
            bands[0] = &root;
        } else {
            root.AddComponent<EmptyPieceRemover>();
        }
    }

    GameObject& Build() {
        // The tag is set on the returned object because AddSolid serves platforms too, which must
        // not carry it.
        for (const SolidEntry& wall : piece.walls) AddSolid("Wall", wall, kWallOrder, PaintDeadly).tag = "KillPlayer";
        for (const SolidEntry& platform : piece.platforms) AddSolid("Platform", platform, kPlatformOrder, PaintSafe);
        for (const MovingEntry& moving : piece.moving) AddMoving(moving);
        for (const DecorationEntry& decoration : piece.decorations) AddDecoration(decoration);
        for (const SpawnerEntry& spawner : piece.spawners) AddSpawner(spawner);
        for (const HazardEntry& hazard : piece.hazards) AddHazard(hazard);
        if (piece.finishLine) AddFinishLine(*piece.finishLine);
        return root;
    }

private:
    // Band k takes tops above 8k - 4 up to and including 8k + 4: a top of 4 goes to band 0, 4.1 to
    // band 1. Clamping comes before the cast, since converting a negative float to size_t is
    // undefined, and it puts anything higher into the last band.
    size_t BandIndex(float top) const {
        const float index = std::ceil((top - kBandHeight * 0.5f) / kBandHeight);
        return size_t(std::clamp(index, 0.0f, float(bands.size() - 1)));
    }

    // Band k: the root's child centred at k × 8, removed on its own once far below the camera.
    GameObject& Band(size_t index) {
        // Bands are made on first use, so one without entries never exists.
        if (!bands[index]) {
            GameObject& band = scene.CreateObject(piece.name + "_band" + std::to_string(index), &root);
            band.transform.localPosition = {0.0f, float(index) * kBandHeight, 0.0f};
            band.AddComponent<Cull_Level_Piece>();
            bands[index] = &band;
        }
        return *bands[index];
    }

    float BandY(size_t index) const { return float(index) * kBandHeight; }

    // An entry at y 15 with its top at 15.5 goes to band 2, centred at 16, and gets local y -1.
    GameObject& Place(const char* name, float top, glm::vec2 position, float rotation) {
        const size_t band = BandIndex(top);
        GameObject& object = scene.CreateObject(name, &Band(band));
        object.transform.localPosition = {position.x, position.y - BandY(band), 0.0f};
        object.transform.SetLocalEulerZ(rotation);
        return object;
    }

    using Painter = void (*)(Scene&, GameObject&, const SolidEntry&, int order);

    // Takes the top from the caller, because a moving wall's band depends on its travel and not on
    // its resting place.
    GameObject& AddSolid(const char* name, const SolidEntry& solid, int order, Painter paint, float top) {
        GameObject& object = Place(name, top, solid.position, solid.rotation);
        AddCollider(object, solid);
        paint(scene, object, solid, order);
        return object;
    }
    GameObject& AddSolid(const char* name, const SolidEntry& solid, int order, Painter paint) {
        return AddSolid(name, solid, order, paint, TopOf(solid));
    }

    void AddMoving(const MovingEntry& moving) {
        const float top = TopOf(moving);
        GameObject& object = AddSolid("MovingWall", moving.part, kMovingOrder, PaintDeadly, top);
        object.tag = "KillPlayer";
        // Must use the same top as AddSolid above, so that the limits are shifted by the band the
        // wall was really put in. In band 2, limits of 14 and 18 become -2 and 2. The x limits
        // stay, as bands are not offset sideways.
        const float bandY = BandY(BandIndex(top));
        auto& mover = object.AddComponent<Move_LevelPiece>();
        mover.moveOnX = moving.moveOnX;
        mover.moveOnY = moving.moveOnY;
        mover.minX = moving.minX;
        mover.maxX = moving.maxX;
        mover.minY = moving.minY - bandY;
        mover.maxY = moving.maxY - bandY;
        mover.speed = moving.speed;
        mover.goingLeft = moving.goingLeft;
        mover.goingUp = moving.goingUp;
        mover.alwaysTheSame = moving.alwaysTheSame;
    }

    void AddDecoration(const DecorationEntry& decoration) {
        GameObject& object = Place("Decoration", TopOf(decoration), decoration.position, decoration.rotation);
        Paint(object, decoration.shape, decoration.color, kDecorationOrder);
    }

    // Has no size of its own here, so its position counts as its top. Without a hook the object
    // stays empty.
    void AddSpawner(const SpawnerEntry& spawner) {
        GameObject& object = Place("Spawner", spawner.position.y, spawner.position, 0.0f);
        if (hooks.spawner) hooks.spawner(object, spawner);
    }

    void AddHazard(const HazardEntry& hazard) {
        GameObject& object = Place("Hazard", hazard.position.y, hazard.position, hazard.rotation);
        // Scaled before the hook runs, so the hook receives the object with its transform
        // complete.
        object.transform.localScale = glm::vec3(hazard.scale);
        if (hooks.hazard) hooks.hazard(object, hazard);
    }

    void AddFinishLine(const FinishLineEntry& line) {
        GameObject& object = Place("FinishLine", line.position.y + line.size.y * 0.5f, line.position, 0.0f);
        object.tag = "FinishLine";
        // Solid: the player wins on touching it, as it dies on touching a wall.
        object.AddComponent<engine::BoxCollider2D>(line.size);
        engine::ShapeSpec shape;
        shape.size = line.size;
        Paint(object, shape, kFinishLineColor, kFinishLineOrder);
    }

    // Scene, definition and hooks are borrowed and must outlive the build, which lasts for a
    // single factory call.
    Scene& scene;
    const PieceDefinition& piece;
    const PieceEntryHooks& hooks;
    GameObject& root;
    // Indexed by band number; null until Band creates the object.
    std::vector<GameObject*> bands;
};

}  // namespace

// The hooks are moved into one shared constant copy that all the factories use.
void RegisterLevelPieces(Scene& scene, const std::vector<PieceDefinition>& pieces, PieceEntryHooks hooks) {
    const auto sharedHooks = std::make_shared<const PieceEntryHooks>(std::move(hooks));
    for (const PieceDefinition& definition : pieces) {
        // Each factory keeps its own copy of the definition, so the caller's vector may go once
        // this returns.
        const auto piece = std::make_shared<const PieceDefinition>(definition);
        scene.RegisterTemplate(piece->name, [piece, sharedHooks](Scene& target) -> GameObject& {
            // Builds into the scene passed to the factory. The builder is a temporary, but the
            // returned root was created by that scene and does not depend on it.
            return PieceBuild(target, *piece, *sharedHooks).Build();
        });
    }
}
