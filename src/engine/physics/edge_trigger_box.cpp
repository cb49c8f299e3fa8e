/*
 * Puts the box on the physics world's register when enabled and takes it off when disabled.
 */
#include "engine/physics/edge_trigger_box.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

void EdgeTriggerBox::OnEnable() { engine().physics().AddEdgeTrigger(*this); }
void EdgeTriggerBox::OnDisable() { engine().physics().RemoveEdgeTrigger(*this); }

}  // namespace engine
