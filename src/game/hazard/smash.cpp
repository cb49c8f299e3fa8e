#include "game/hazard/smash.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/engine.h"
#include "game/game_context.h"
#include "save/stored_counter.h"

void CreateOnTrack(engine::Scene& scene, const std::string& templateName, const glm::vec3& position) {
    if (templateName.empty()) return;
    scene.Instantiate(templateName, position, scene.FindWithTag("Levelpieces"));
}

bool SmashEnemy(engine::GameObject& enemy, const std::string& hitEffect) {
    // A blade and a blast in the same step meet it twice; it is destroyed, and counted, once.
    if (enemy.IsMarkedForDestruction()) return false;
    engine::Scene& scene = enemy.scene();
    CreateOnTrack(scene, hitEffect, enemy.transform.Position());
    scene.Destroy(enemy);
    AddToCounter(Game(scene.engine()).save.enemiesDestroyed, 1);
    return true;
}
