#pragma once

namespace engine {
class Scene;
}
class MenusManager;

// The online services' own objects: the Steam and the Epic Online Services objects, the desktop
// platform selector that switches on the one its build uses (Steam on the desktop, Epic on the
// Epic desktop build, neither elsewhere), the achievements, and the platform's callback
// dispatch. The menus get the Steam object to destroy as the game quits.
void BuildOnlineScene(engine::Scene& scene, MenusManager& menus);
