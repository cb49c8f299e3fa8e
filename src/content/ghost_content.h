#pragma once

namespace engine {
class Scene;
}

// The ghost of the best round: a faint, bodiless look of every character, one shown at a time.
void BuildGhost(engine::Scene& scene);
