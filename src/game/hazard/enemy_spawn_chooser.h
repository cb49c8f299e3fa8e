#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/game_component.h"

// Sits on a survival piece and, when the piece is built, places one hazard of a kind the piece
// allows and the difficulty has unlocked, in one of the piece's height slots for that kind.
// Challenge pieces carry their hazards themselves, so it does nothing there.
class Enemy_Spawn_Chooser : public GameComponent {
public:
    static constexpr int kKinds = 5;

    float difficulty = 0;
    // Slot flags: x top, y middle, z bottom; only exactly 1 allows a slot. Positions hold one
    // entry per slot, top first, in this object's coordinates: kinds 1 to 3 (left x, y, right x)
    // of a band, kind 4 only its y, kind 5 (left x, y, right x) of its two sides.
    bool enemy_01_spawnable = false;
    glm::vec3 enemy_01_spawnIn_xTop_yMid_zBot{0.0f};
    std::vector<glm::vec3> enemy_01_positions;
    bool enemy_02_spawnable = false;
    glm::vec3 enemy_02_spawnIn_xTop_yMid_zBot{0.0f};
    std::vector<glm::vec3> enemy_02_positions;
    bool enemy_03_spawnable = false;
    glm::vec3 enemy_03_spawnIn_xTop_yMid_zBot{0.0f};
    std::vector<glm::vec3> enemy_03_positions;
    bool enemy_04_spawnable = false;
    glm::vec3 enemy_04_spawnIn_xTop_yMid_zBot{0.0f};
    std::vector<glm::vec3> enemy_04_positions;
    bool enemy_05_spawnable = false;
    glm::vec3 enemy_05_spawnIn_xTop_yMid_zBot{0.0f};
    std::vector<glm::vec3> enemy_05_positions;
    int enemyToSpawn = 0;
    std::vector<std::vector<glm::vec3>> enemy_Positions;
    // Template names, kind 1 first.
    std::vector<std::string> enemy_prefabs;

    void Start() override;

    // Creates kind `enemyNumber` (1 to 5) in one of its allowed slots, as a child of this object.
    void SpawnEnemy(int enemyNumber);

private:
    std::vector<int> CandidateKinds() const;
    std::vector<int> AllowedSlots(int kind) const;
    glm::vec3 SpawnPosition(int kind, const glm::vec3& slot);
    void ReportMissing(const std::string& what) const;
};
