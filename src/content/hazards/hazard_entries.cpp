/*
 * Turns the hazard and spawner entries of a level piece into live components and objects. A
 * spawner entry is copied slot by slot into a chooser component, while a placed hazard is
 * instantiated from its template and then given the values its entry sets. Both paths rely on the
 * order of EnemyTemplateNames, and HazardEntryHooks bundles them as callbacks for the piece
 * builder.
 */
#include "content/hazards/hazard_entries.h"

#include "content/hazards/enemy_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/hazard/enemy_01.h"
#include "game/hazard/enemy_02.h"
#include "game/hazard/enemy_03.h"
#include "game/hazard/enemy_04.h"
#include "game/hazard/enemy_05.h"
#include "game/hazard/enemy_spawn_chooser.h"

namespace {

// An empty optional leaves the field as the template built it, so "not set" differs from false or
// zero.
template <class T, class V>
void SetIf(T& field, const std::optional<V>& value) {
    if (value) field = *value;
}

void SetSlots(bool& spawnable, glm::vec3& flags, std::vector<glm::vec3>& positions, const SpawnSlots& slots) {
    spawnable = slots.spawnable;
    flags = slots.spawnIn_xTop_yMid_zBot;
    positions = slots.positions;
}

// Goes by the components found on the root and not by the entry's kind, so values for absent
// components are ignored.
void ApplyEntry(engine::GameObject& root, const HazardEntry& entry) {
    if (auto* slider = root.GetComponent<Enemy_01>()) SetIf(slider->goingLeft, entry.goingLeft);
    if (auto* saw = root.GetComponent<Enemy_02>()) {
        SetIf(saw->spinDirection, entry.spinDirection);
        SetIf(saw->enemyGrowing, entry.enemyGrowing);
    }
    if (auto* bar = root.GetComponent<Enemy_03>()) SetIf(bar->spinDirection, entry.spinDirection);
    if (auto* rail = root.GetComponent<Enemy_04>()) SetIf(rail->goingRight, entry.goingRight);
    if (auto* well = root.GetComponent<Enemy_05>()) {
        SetIf(well->minPower, entry.minPower);
        SetIf(well->maxPower, entry.maxPower);
        SetIf(well->maxDistance, entry.maxDistance);
    }
}

}  // namespace

Enemy_Spawn_Chooser& AddEnemySpawner(engine::GameObject& spawner, const SpawnerEntry& entry) {
    auto& chooser = spawner.AddComponent<Enemy_Spawn_Chooser>();
    const auto& kinds = entry.enemies;
    // Index 0 holds kind 1, in step with the template names assigned below.
    SetSlots(chooser.enemy_01_spawnable, chooser.enemy_01_spawnIn_xTop_yMid_zBot, chooser.enemy_01_positions, kinds[0]);
    SetSlots(chooser.enemy_02_spawnable, chooser.enemy_02_spawnIn_xTop_yMid_zBot, chooser.enemy_02_positions, kinds[1]);
    SetSlots(chooser.enemy_03_spawnable, chooser.enemy_03_spawnIn_xTop_yMid_zBot, chooser.enemy_03_positions, kinds[2]);
    SetSlots(chooser.enemy_04_spawnable, chooser.enemy_04_spawnIn_xTop_yMid_zBot, chooser.enemy_04_positions, kinds[3]);
    SetSlots(chooser.enemy_05_spawnable, chooser.enemy_05_spawnIn_xTop_yMid_zBot, chooser.enemy_05_positions, kinds[4]);
    chooser.enemy_prefabs = EnemyTemplateNames();
    return chooser;
}

engine::GameObject& AddPlacedHazard(engine::GameObject& hazard, const HazardEntry& entry) {
    const std::vector<std::string> names = EnemyTemplateNames();
    // Kinds count from 1. The checked at() throws for a kind outside the list; kind 0 wraps to a
    // huge index and throws too.
    engine::GameObject& root = hazard.scene().Instantiate(names.at(size_t(entry.kind - 1)), &hazard);
    ApplyEntry(root, entry);
    return root;
}

PieceEntryHooks HazardEntryHooks() {
    // The hooks return nothing, so the lambdas drop the returned references.
    return {[](engine::GameObject& spawner, const SpawnerEntry& entry) { AddEnemySpawner(spawner, entry); },
            [](engine::GameObject& hazard, const HazardEntry& entry) { AddPlacedHazard(hazard, entry); }};
}
