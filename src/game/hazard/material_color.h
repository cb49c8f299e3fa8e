#pragma once

#include "engine/render/color.h"

namespace engine {
class GameObject;
}

// The colour an object is drawn in: its sprite's colour, its trail's start colour, or its text's.
// Objects without any read as white and ignore paint.
engine::Color MaterialColor(const engine::GameObject& object);
void PaintMaterial(engine::GameObject& object, const engine::Color& color);

// Takes `amount` of alpha off `color` and paints it; true once the alpha is below 0.
bool FadeMaterial(engine::GameObject& object, engine::Color& color, float amount);
