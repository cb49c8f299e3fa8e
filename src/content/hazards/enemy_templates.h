#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The hazard templates, named as their components.
inline constexpr const char* kEnemy01Template = "Enemy_01";
inline constexpr const char* kEnemy02Template = "Enemy_02";
inline constexpr const char* kEnemy03Template = "Enemy_03";
inline constexpr const char* kEnemy04Template = "Enemy_04";
inline constexpr const char* kEnemy05Template = "Enemy_05";
// Sparks where a kind-1 hazard bumps into a wall.
inline constexpr const char* kEnemy01HitWallTemplate = "Enemy_01_HitWall";

// Kind 1 first, as the spawners list them.
std::vector<std::string> EnemyTemplateNames();

// Looks, in short: kind 1 an orange slab with outward chevrons that slides and shows a filling
// white disc while it waits at a wall; kind 2 a pink saw that spins and breathes; kind 3 a long
// yellow bar turning about its hub; kind 4 a cyan band across the corridor with arrows flowing
// the way it pushes (not deadly itself); kind 5 a dark violet core inside a faint disc, with
// rings closing in on it to show the pull. Only the solid parts are tagged "Enemy".
void RegisterEnemyTemplates(engine::Scene& scene);
