#pragma once

#include "engine/render/color.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Gives a character template its power-up parts, both hidden until their effect runs: the blade
// ring that destroys hazards under the power effect ("Blade"), and the long body of the long
// effect ("Long"), drawn in `bodyColor` behind the character's own body.
void AttachPowerupParts(engine::Scene& scene, engine::GameObject& player, engine::Color bodyColor);
