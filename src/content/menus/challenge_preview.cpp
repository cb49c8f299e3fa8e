/*
 * Paints the opening of a challenge as flat polygons, working only from the time it is given. The
 * constructor copies the starting piece and the first pieces of the challenge and stacks them
 * upwards. For each frame Draw finds the lower edge of the view, turns the parts into outlines,
 * and clips, scales and fills them. Nothing is kept between frames, so times can be drawn in any
 * order. SetUpChallengePreview moves a finished preview into the player's frame callback, which
 * therefore does not need the level data afterwards.
 */
#include "content/menus/challenge_preview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/clip_canvas.h"
#include "engine/render/clip_player.h"

namespace {

using Polygon = std::vector<glm::vec2>;

// The corridor between the outer wall faces.
constexpr float kHalfTrackWidth = 4.5f;
// Where a piece's floor lies below its origin, and how far apart the pieces of a challenge stand.
constexpr float kPieceFloor = -kNormalPieceHeight / 2.0f;
constexpr float kPieceSpacing = kNormalPieceHeight;
// The view rests this long at either end of its climb.
constexpr float kRestSeconds = 1.0f;
constexpr int kCircleCorners = 20;
constexpr float kHazardRadius = 0.35f;
constexpr float kHazardDegreesPerSecond = 90.0f;
const engine::Color kHazardColor{0.95f, 0.25f, 0.3f, 1.0f};

// Moving parts give their speed per 1/60 s.
constexpr float kFramesPerSecond = 60.0f;

// Turns counter-clockwise about the origin: (1, 0) by 90 degrees becomes (0, 1).
glm::vec2 Turned(glm::vec2 point, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {point.x * c - point.y * s, point.x * s + point.y * c};
}

// Corners are turned before they are shifted, so a shape spins about its own origin and not about
// the piece's base.
Polygon Placed(Polygon corners, glm::vec2 position, float degrees) {
    for (glm::vec2& corner : corners) corner = position + Turned(corner, degrees);
    return corners;
}

Polygon Box(glm::vec2 size) {
    const glm::vec2 h = size / 2.0f;
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

// The first corner lies at angle zero and the rest follow counter-clockwise: four corners with
// radii of 1 give (1, 0), (0, 1), (-1, 0) and (0, -1).
Polygon Ellipse(glm::vec2 radii, int corners) {
    Polygon points;
    for (int i = 0; i < corners; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({radii.x * std::cos(angle), radii.y * std::sin(angle)});
    }
    return points;
}

// The position comes in separately because a moving part is drawn where it is at the moment, not
// where its entry places it.
Polygon Outline(const SolidEntry& solid, glm::vec2 position) {
    switch (solid.shape) {
        case SolidShape::Box: return Placed(Box(solid.size), position, solid.rotation);
        case SolidShape::Circle: return Placed(Ellipse(glm::vec2(solid.radius), kCircleCorners), position, 0.0f);
        case SolidShape::Polygon: return Placed(solid.points, position, solid.rotation);
    }
    return {};
}

// Rings and glows are faint background detail that a picture this small does without.
Polygon Outline(const DecorationEntry& decoration) {
    const engine::ShapeSpec& shape = decoration.shape;
    using K = engine::ShapeKind;
    switch (shape.kind) {
        case K::Rectangle:
        case K::RoundedRectangle:
        case K::Capsule: return Placed(Box(shape.size), decoration.position, decoration.rotation);
        case K::Circle: return Placed(Ellipse(shape.size / 2.0f, kCircleCorners), decoration.position, 0.0f);
        case K::Triangle: {
            const glm::vec2 h = shape.size / 2.0f;
            return Placed({{-h.x, -h.y}, {h.x, -h.y}, {0.0f, h.y}}, decoration.position, decoration.rotation);
        }
        case K::Polygon: return Placed(shape.points, decoration.position, decoration.rotation);
        // An empty outline draws nothing, as Fill drops whatever has fewer than three points.
        case K::Ring:
        case K::Glow: return {};
    }
    return {};
}

// One side of the view keeps the points where `inside` is positive.
template <class Inside>
Polygon ClipSide(const Polygon& polygon, Inside inside) {
    // Walks the edges in order, wrapping from the last point to the first. A point on the kept
    // side stays, and an edge that changes sides adds the point where it crosses. An empty polygon
    // skips the loop, so the modulo never sees a zero size.
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 from = polygon[i];
        const glm::vec2 to = polygon[(i + 1) % polygon.size()];
        const float a = inside(from);
        const float b = inside(to);
        if (a >= 0.0f) kept.push_back(from);
        // The distances at both ends give the share of the edge up to the crossing: with a = 1 and
        // b = -3 it is 1 / 4, a quarter of the way. The ends lie on different sides here, so a - b
        // cannot be zero.
        if ((a >= 0.0f) != (b >= 0.0f)) kept.push_back(from + (to - from) * (a / (a - b)));
    }
    return kept;
}

// Parts reaching past the view are cut at its edges, so nothing spills over the frame.
Polygon ClipToView(Polygon polygon, float bottom, float top) {
    // Each side cuts what the one before left over. The four distances must stay linear in the
    // point, because ClipSide interpolates between them to find a crossing.
    polygon = ClipSide(polygon, [](glm::vec2 p) { return kHalfTrackWidth + p.x; });
    polygon = ClipSide(polygon, [](glm::vec2 p) { return kHalfTrackWidth - p.x; });
    polygon = ClipSide(polygon, [bottom](glm::vec2 p) { return p.y - bottom; });
    return ClipSide(polygon, [top](glm::vec2 p) { return top - p.y; });
}

// Back and forth between the bounds at a steady speed, from the start position and heading.
float Bounce(float start, float low, float high, bool rising, float distance) {
    const float span = high - low;
    // Without room between the bounds the part stands still, which also keeps fmod from dividing
    // by zero.
    if (span <= 0.0f) return start;
    // A full round trip is laid out as one line of twice the span, rising in its first half and
    // falling in its second. For bounds 0 to 4, a start at 1 and falling, the part is at 7 of 8; a
    // distance of 2 gives 9, folded to 1: down to 0 and back up to 1. This holds for a start
    // within the bounds and a distance that is not negative.
    const float along = rising ? start - low : 2.0f * span - (start - low);
    const float folded = std::fmod(along + distance, 2.0f * span);
    return low + (folded <= span ? folded : 2.0f * span - folded);
}

glm::vec2 MovingPosition(const MovingEntry& moving, float seconds) {
    // Each axis that moves covers this whole distance. A speed of 0.01 makes 0.6 units a second.
    const float distance = moving.speed * kFramesPerSecond * seconds;
    glm::vec2 position = moving.part.position;
    // A part heading "the same way every time" starts right and down.
    const bool right = moving.alwaysTheSame || !moving.goingLeft;
    const bool up = !moving.alwaysTheSame && moving.goingUp;
    if (moving.moveOnX) position.x = Bounce(position.x, moving.minX, moving.maxX, right, distance);
    if (moving.moveOnY) position.y = Bounce(position.y, moving.minY, moving.maxY, up, distance);
    return position;
}

// Hazard kinds differ by their number of corners, not by colour alone.
Polygon HazardOutline(const HazardEntry& hazard, float seconds) {
    // A hazard without a spin direction turns counter-clockwise, like one set to true.
    const float turn = hazard.spinDirection.value_or(true) ? 1.0f : -1.0f;
    const float degrees = hazard.rotation + turn * kHazardDegreesPerSecond * seconds;
    // Kind 1 becomes a triangle, kind 2 a square, and so on up to seven corners for kind 5.
    return Placed(Ellipse(glm::vec2(kHazardRadius * hazard.scale), hazard.kind + 2), hazard.position, degrees);
}

// The result refers into the level data and the first match wins, so the caller has to copy the
// piece to keep it.
const PieceDefinition& PieceNamed(const LevelData& data, const std::string& name, int challenge) {
    const auto found = std::find_if(data.pieces.begin(), data.pieces.end(),
                                    [&name](const PieceDefinition& piece) { return piece.name == name; });
    if (found == data.pieces.end()) {
        throw std::invalid_argument("challenge " + std::to_string(challenge) + " preview: no piece named \"" + name +
                                    "\"");
    }
    return *found;
}

// Eases in and out: 0.25 gives about 0.16 and 0.5 gives 0.5. The clamp holds the result at 0 or 1
// outside the range, which is what makes the view rest at both ends of the clip.
float SmoothStep(float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return k * k * (3.0f - 2.0f * k);
}

// Lives for one Draw call, taking polygons in a piece's coordinates to the canvas. The bottom and
// top edges are in track units, and scale is canvas units per track unit.
class PreviewPainter {
public:
    PreviewPainter(engine::ClipCanvas& canvas, float bottom, float top, float scale)
        : canvas(canvas), bottom(bottom), top(top), scale(scale) {}

    void Fill(Polygon polygon, glm::vec2 offset, const engine::Color& color) {
        for (glm::vec2& point : polygon) point += offset;
        // Clipping comes before scaling because the edges of the view are given in track units.
        polygon = ClipToView(std::move(polygon), bottom, top);
        if (polygon.size() < 3) return;
        const float middle = (bottom + top) / 2.0f;
        // The canvas has its origin in the middle, so the middle of the view moves to zero.
        // Across, the corridor is centred on zero already.
        for (glm::vec2& point : polygon) point = glm::vec2(point.x, point.y - middle) * scale;
        engine::ShapeSpec shape;
        shape.kind = engine::ShapeKind::Polygon;
        shape.points = std::move(polygon);
        canvas.Fill(shape, {0.0f, 0.0f}, color);
    }

private:
    engine::ClipCanvas& canvas;
    float bottom;
    float top;
    float scale;
};

}  // namespace

ChallengePreview::ChallengePreview(const LevelData& data, int challenge) {
    // Challenges count from 1, so this check has to come before the lookup with challenge - 1
    // below.
    if (challenge < 1 || challenge > kChallenges) {
        throw std::invalid_argument("challenge preview: no challenge " + std::to_string(challenge) + " (1 to " +
                                    std::to_string(kChallenges) + ")");
    }
    pieces.push_back({PieceNamed(data, data.content.startingPiece, challenge), 0.0f});
    const std::vector<std::string>& track = data.content.challenges[static_cast<std::size_t>(challenge - 1)];
    // A challenge with fewer pieces than the preview shows is drawn with those it has.
    const std::size_t shown = std::min<std::size_t>(track.size(), kChallengePiecesShown);
    for (std::size_t i = 0; i < shown; ++i) {
        pieces.push_back({PieceNamed(data, track[i], challenge), kPieceSpacing * static_cast<float>(i + 1)});
    }
}

float ChallengePreview::Bottom() const { return kPieceFloor; }

// The constructor places the starting piece first, so there is a last piece to ask. With three
// pieces of normal height the top ends up three normal heights above the bottom.
float ChallengePreview::Top() const {
    const PlacedPiece& last = pieces.back();
    return last.base + kPieceFloor + last.piece.height;
}

float ChallengePreview::ViewBottom(float viewHeight, float seconds) const {
    const float room = Top() - Bottom() - viewHeight;
    // A view taller than the pieces does not climb but centres them: 24 units of track in a view
    // of 30 leave a room of -6, so the view begins 3 below the bottom.
    if (room <= 0.0f) return Bottom() + room / 2.0f;
    // With a clip of 6 seconds and a rest of 1 at either end, the climb takes 4 seconds: it is
    // halfway at 3 seconds and done at 5.
    const float climb = SmoothStep((seconds - kRestSeconds) / (kLength - 2.0f * kRestSeconds));
    return Bottom() + room * climb;
}

void ChallengePreview::Draw(engine::ClipCanvas& canvas, float seconds) const {
    const glm::vec2 size = canvas.Size();
    // A canvas without width would give a scale of zero, by which the view height is divided
    // below.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    canvas.Rectangle({0.0f, 0.0f}, size, engine::colors::kDarkField);
    const float scale = size.x / (2.0f * kHalfTrackWidth);
    const float viewHeight = size.y / scale;
    const float bottom = ViewBottom(viewHeight, seconds);
    PreviewPainter painter(canvas, bottom, bottom + viewHeight, scale);
    // Within a piece the fills go from back to front: decorations, platforms, walls, moving parts,
    // hazards. Changing the order changes what covers what.
    for (const PlacedPiece& placed : pieces) {
        const PieceDefinition& piece = placed.piece;
        const glm::vec2 base{0.0f, placed.base};
        for (const DecorationEntry& decoration : piece.decorations) {
            painter.Fill(Outline(decoration), base, decoration.color);
        }
        for (const std::vector<SolidEntry>* solids : {&piece.platforms, &piece.walls}) {
            for (const SolidEntry& solid : *solids) painter.Fill(Outline(solid, solid.position), base, solid.color);
        }
        for (const MovingEntry& moving : piece.moving) {
            painter.Fill(Outline(moving.part, MovingPosition(moving, seconds)), base, moving.part.color);
        }
        for (const HazardEntry& hazard : piece.hazards) painter.Fill(HazardOutline(hazard, seconds), base, kHazardColor);
    }
}

void SetUpChallengePreview(engine::ClipPlayer& player, const LevelData& data, int challenge) {
    // Built before the player is touched, so a bad challenge or piece name throws with the player
    // unchanged.
    ChallengePreview preview(data, challenge);
    player.length = ChallengePreview::kLength;
    player.looping = true;
    player.playOnAwake = true;
    player.drawFrame = [preview = std::move(preview)](engine::ClipCanvas& canvas, float seconds) {
        preview.Draw(canvas, seconds);
    };
}
