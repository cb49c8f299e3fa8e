/*
 * Registers the component with the physics world when it is enabled and withdraws it when
 * disabled.
 */
#include "engine/physics/edge_trigger_body.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

void EdgeTriggerBody::OnEnable() { engine().physics().AddEdgeTrigger(*this); }
void EdgeTriggerBody::OnDisable() { engine().physics().RemoveEdgeTrigger(*this); }

}  // namespace engine
