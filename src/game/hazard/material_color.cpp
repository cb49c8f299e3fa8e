/*
 * Reads, writes and fades an object's colour across the sprite, trail and text components. Reading
 * stops at the first one found, in that order, while painting updates each one present.
 */
#include "game/hazard/material_color.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/trail_renderer.h"

engine::Color MaterialColor(const engine::GameObject& object) {
    if (const auto* sprite = object.GetComponent<engine::SpriteRenderer>()) return sprite->color;
    if (const auto* trail = object.GetComponent<engine::TrailRenderer>()) return trail->startColor;
    if (const auto* label = object.GetComponent<engine::TextLabel>()) return label->color;
    return engine::colors::kWhite;
}

void PaintMaterial(engine::GameObject& object, const engine::Color& color) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) sprite->color = color;
    if (auto* trail = object.GetComponent<engine::TrailRenderer>()) trail->startColor = color;
    if (auto* label = object.GetComponent<engine::TextLabel>()) label->color = color;
}

bool FadeMaterial(engine::GameObject& object, engine::Color& color, float amount) {
    // The caller's colour carries the fade between calls. Alpha of exactly 0 is not yet finished:
    // from 1 in steps of 0.25, the fifth call returns true.
    color.a -= amount;
    PaintMaterial(object, color);
    return color.a < 0.0f;
}
