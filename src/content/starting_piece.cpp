#include "content/starting_piece.h"

#include "content/characters/character_shapes.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider_2d.h"

namespace {

using character_shapes::Child;
using character_shapes::Paint;
using character_shapes::Shape;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;

constexpr float kPieceHeight = 8.0f;
// Inner faces of the walls; the field between them is 7 units wide.
constexpr float kWallInnerX = 3.5f;
constexpr float kWallWidth = 1.2f;
// The character starts 3 below the piece's origin (at a piece placed at 0); its body reaches
// about 0.47 below that, so the ledge's top lies just under it.
constexpr float kLedgeTop = -3.5f;
constexpr glm::vec2 kLedgeSize{3.0f, 0.4f};

constexpr int kFieldOrder = 10;
constexpr int kWallOrder = 20;

constexpr Color kWallFill{1.0f, 0.25f, 0.2f, 1.0f};
constexpr Color kWallStripe{0.45f, 0.05f, 0.06f, 1.0f};
constexpr Color kLedgeColor{0.35f, 0.4f, 0.55f, 1.0f};
constexpr Color kStartLine{0.6f, 0.7f, 0.9f, 0.35f};

// Deadly walls are hot red with dark slanted stripes, so they read as danger without colour too.
void BuildWall(Scene& scene, GameObject& piece, float side) {
    GameObject& wall = Child(scene, "Wall", piece, {side * (kWallInnerX + kWallWidth * 0.5f), 0.0f, 0.0f});
    wall.tag = "KillPlayer";
    wall.AddComponent<engine::BoxCollider2D>(glm::vec2(kWallWidth, kPieceHeight));
    Paint(wall, Shape(ShapeKind::Rectangle, {kWallWidth, kPieceHeight}), kWallFill, kWallOrder);
    for (float y = -3.5f; y <= 3.5f; y += 1.0f) {
        GameObject& stripe = Child(scene, "Stripe", wall, {0.0f, y, 0.0f});
        stripe.transform.SetLocalEulerZ(side * 35.0f);
        Paint(stripe, Shape(ShapeKind::Rectangle, {kWallWidth * 0.9f, 0.22f}), kWallStripe, kWallOrder + 1);
    }
}

GameObject& BuildStartingPiece(Scene& scene) {
    GameObject& piece = scene.CreateObject(kStartingPieceTemplate);
    BuildWall(scene, piece, -1.0f);
    BuildWall(scene, piece, 1.0f);
    GameObject& ledge = Child(scene, "Ledge", piece, {0.0f, kLedgeTop - kLedgeSize.y * 0.5f, 0.0f});
    ledge.AddComponent<engine::BoxCollider2D>(kLedgeSize);
    engine::ShapeSpec ledgeShape = Shape(ShapeKind::RoundedRectangle, kLedgeSize);
    ledgeShape.cornerRadius = 0.15f;
    Paint(ledge, ledgeShape, kLedgeColor, kFieldOrder + 1);
    GameObject& line = Child(scene, "StartLine", piece, {0.0f, kLedgeTop - 0.6f, 0.0f});
    Paint(line, Shape(ShapeKind::Rectangle, {2.0f * kWallInnerX, 0.08f}), kStartLine, kFieldOrder);
    return piece;
}

}  // namespace

void RegisterStartingPiece(Scene& scene) { scene.RegisterTemplate(kStartingPieceTemplate, BuildStartingPiece); }
