/*
 * Turns a clip's drawing calls into draw list items. Each shape or text is first placed in the
 * clip's rectangle and then mapped by toWorld. All items share one sort key, so the order of the
 * calls alone decides what lies on top.
 */
#include "engine/render/clip_canvas.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/renderer.h"

namespace engine {

namespace {

Affine2D Placement(glm::vec2 center, float degrees) {
    const float radians = glm::radians(degrees);
    const glm::vec2 axisX{std::cos(radians), std::sin(radians)};
    // The y axis is the x axis turned by a quarter: at 90 degrees x points to (0, 1) and y to (-1,
    // 0).
    return {center, axisX, {-axisX.y, axisX.x}};
}

}  // namespace

ClipCanvas::ClipCanvas(DrawList& list, SortKey key, Affine2D toWorld, glm::vec2 size, uint64_t textIdBase)
    : list(list), key(key), toWorld(toWorld), size(size), textIdBase(textIdBase) {}

void ClipCanvas::Fill(const ShapeSpec& shape, glm::vec2 center, const Color& color, float degrees) {
    const Affine2D placed = toWorld.After(Placement(center, degrees));
    scratch.clear();
    TessellateShape(shape, color, scratch,
                    CircleSegmentsFor(CurveRadius(shape) * placed.LargestScale() * list.View().PixelsPerUnit()));
    // TessellateShape was already given the colour, so the tint is white, which multiplies by 1
    // and changes nothing.
    list.AddTriangles(key, scratch, placed, colors::kWhite, MeshShapeOf(shape.kind));
}

void ClipCanvas::Rectangle(glm::vec2 center, glm::vec2 rectangleSize, const Color& color, float degrees) {
    ShapeSpec shape;
    shape.size = rectangleSize;
    Fill(shape, center, color, degrees);
}

void ClipCanvas::Circle(glm::vec2 center, float radius, const Color& color) {
    ShapeSpec shape;
    shape.kind = ShapeKind::Circle;
    shape.size = glm::vec2(2.0f * radius);
    Fill(shape, center, color);
}

void ClipCanvas::Text(const std::string& text, glm::vec2 center, float fontSize, const Color& color) {
    // Each text of a frame keeps its own id, so the backend's text cache holds them side by side.
    TextItem item;
    // The remainder is taken before the sum, so ids stay below textIdBase + kTextIdsPerRenderer; a
    // canvas with more texts starts again at the base.
    item.labelId = textIdBase + textsDrawn++ % Renderer::kTextIdsPerRenderer;
    item.text = text;
    item.fontSize = fontSize;
    item.color = color;
    item.placement = toWorld.After(Placement(center, 0.0f));
    list.AddText(key, std::move(item));
}

}  // namespace engine
