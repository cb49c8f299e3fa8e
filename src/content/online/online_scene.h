#pragma once

namespace engine {
class Scene;
}

// The online services' own objects: the desktop platform selector (Epic Online Services only
// on the Epic desktop build), the achievements, and the platform's callback dispatch.
void BuildOnlineScene(engine::Scene& scene);
