/*
 * Picks and places one hazard when a survival piece starts. Start gathers the position lists,
 * filters the kinds by piece and difficulty, and draws one; SpawnEnemy then draws an allowed slot,
 * and SpawnPosition turns that slot's entry into coordinates. The draws come from trackRandom in
 * the order kind, slot, x, so reordering them changes which track a given random sequence yields.
 */
#include "game/hazard/enemy_spawn_chooser.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/round/gameplay_manager.h"
#include "ui/menus_manager.h"

namespace {

using Chooser = Enemy_Spawn_Chooser;

// These three tables are indexed by kind - 1 and must list the kinds in the same order, or a kind
// would be paired with another one's slots or positions.
constexpr bool Chooser::*kSpawnable[Chooser::kKinds] = {
    &Chooser::enemy_01_spawnable, &Chooser::enemy_02_spawnable, &Chooser::enemy_03_spawnable,
    &Chooser::enemy_04_spawnable, &Chooser::enemy_05_spawnable};
constexpr glm::vec3 Chooser::*kSlotFlags[Chooser::kKinds] = {
    &Chooser::enemy_01_spawnIn_xTop_yMid_zBot, &Chooser::enemy_02_spawnIn_xTop_yMid_zBot,
    &Chooser::enemy_03_spawnIn_xTop_yMid_zBot, &Chooser::enemy_04_spawnIn_xTop_yMid_zBot,
    &Chooser::enemy_05_spawnIn_xTop_yMid_zBot};
constexpr std::vector<glm::vec3> Chooser::*kPositions[Chooser::kKinds] = {
    &Chooser::enemy_01_positions, &Chooser::enemy_02_positions, &Chooser::enemy_03_positions,
    &Chooser::enemy_04_positions, &Chooser::enemy_05_positions};

// The difficulty a kind needs to pass; kind 1 is always unlocked.
int Gate(const RoundState& round, int kind) {
    switch (kind) {
        case 2: return round.difficultyGate01;
        case 3: return round.difficultyGate02;
        case 4: return round.difficultyGate03;
        case 5: return round.difficultyGate04;
        default: return 0;
    }
}

}  // namespace

void Enemy_Spawn_Chooser::Start() {
    if (!game().menu.playingSurvival) return;
    difficulty = float(game().round.survivalDifficulty);
    // SpawnEnemy reads its positions from this copy, so a call made before it is filled only
    // reports a missing position.
    for (auto positions : kPositions) enemy_Positions.push_back(this->*positions);
    const std::vector<int> candidates = CandidateKinds();
    // This is an index into the candidates, not a kind: with candidates 1, 3 and 4, a draw of 1
    // spawns kind 3.
    enemyToSpawn = trackRandom().Range(int(candidates.size()));
    if (candidates.empty()) {
        engine::Log::Error("HEY DUMMY");
        return;
    }
    SpawnEnemy(candidates[size_t(enemyToSpawn)]);
}

std::vector<int> Enemy_Spawn_Chooser::CandidateKinds() const {
    std::vector<int> kinds;
    for (int kind = 1; kind <= kKinds; ++kind) {
        // The comparison is strict, so a difficulty equal to the gate keeps the kind locked. Kind
        // 1 bypasses it because its gate of 0 would otherwise shut it out at difficulty 0.
        const bool unlocked = kind == 1 || difficulty > float(Gate(game().round, kind));
        if (this->*kSpawnable[kind - 1] && unlocked) kinds.push_back(kind);
    }
    return kinds;
}

std::vector<int> Enemy_Spawn_Chooser::AllowedSlots(int kind) const {
    const glm::vec3& flags = this->*kSlotFlags[kind - 1];
    std::vector<int> slots;
    for (int slot = 1; slot <= 3; ++slot) {
        // Flags of (1, 0, 1) give slots 1 and 3; slot numbers start at 1, so each index below
        // subtracts one.
        if (flags[slot - 1] == 1.0f) slots.push_back(slot);
    }
    return slots;
}

void Enemy_Spawn_Chooser::SpawnEnemy(int enemyNumber) {
    // Must come before AllowedSlots, which indexes its table with the kind unchecked.
    if (enemyNumber < 1 || enemyNumber > kKinds) {
        ReportMissing("a hazard kind " + std::to_string(enemyNumber) + " (kinds are 1 to 5)");
        return;
    }
    const std::vector<int> slots = AllowedSlots(enemyNumber);
    // A kind with no allowed slot is skipped without a report, unlike the missing data below.
    if (slots.empty()) return;
    const int slot = slots[size_t(trackRandom().Range(int(slots.size())))];
    const std::string kind = "kind " + std::to_string(enemyNumber);
    const size_t index = size_t(enemyNumber - 1);
    // Slot numbers are compared with the list size directly: slot 3 needs at least three entries.
    if (index >= enemy_Positions.size() || size_t(slot) > enemy_Positions[index].size()) {
        ReportMissing("a position for slot " + std::to_string(slot) + " of " + kind);
        return;
    }
    if (index >= enemy_prefabs.size() || enemy_prefabs[index].empty()) {
        ReportMissing("a template for " + kind);
        return;
    }
    const glm::vec3 position = SpawnPosition(enemyNumber, enemy_Positions[index][size_t(slot - 1)]);
    engine::GameObject& enemy = scene().Instantiate(enemy_prefabs[index], &gameObject());
    // Set as a local position after parenting, since the slot entries are in this object's
    // coordinates.
    enemy.transform.localPosition = position;
}

// Kinds 1 to 3 anywhere across their band, the rail across the whole corridor, the pull at
// one of its two sides.
glm::vec3 Enemy_Spawn_Chooser::SpawnPosition(int kind, const glm::vec3& slot) {
    // For a slot entry of (-3, 2, 3), kind 4 lands at (0, 2), kind 5 at x -3 or 3, and the others
    // at a random x between them.
    switch (kind) {
        case 4: return {0.0f, slot.y, 0.0f};
        case 5: return {trackRandom().CoinFlip() ? slot.x : slot.z, slot.y, 0.0f};
        default: return {trackRandom().Range(slot.x, slot.z), slot.y, 0.0f};
    }
}

void Enemy_Spawn_Chooser::ReportMissing(const std::string& what) const {
    engine::Log::Error("Enemy_Spawn_Chooser on \"" + gameObject().name + "\" has no " + what +
                       "; nothing spawned");
}
