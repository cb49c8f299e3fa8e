#include "engine/render/render_system.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine) : engine(engine) {}
RenderSystem::~RenderSystem() = default;
void RenderSystem::EndFrame() {}

}  // namespace engine
