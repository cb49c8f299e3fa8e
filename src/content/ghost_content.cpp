#include "content/ghost_content.h"

#include <vector>

#include "content/characters/character_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/replay/ghost.h"
#include "game/round/player_07_rainbow.h"

namespace {

// Faint enough to read as a memory, clear enough to be seen against the track; and drawn
// behind the character and its trail.
constexpr float kGhostAlpha = 0.45f;
constexpr int kGhostBodyOrder = 95;

engine::Color Faded(engine::Color color) { return color.WithAlpha(color.a * kGhostAlpha); }

// Character 7's bands take their colours from a palette as they turn: it fades too.
void Fade(engine::GameObject& look) {
    std::vector<engine::SpriteRenderer*> sprites;
    look.GetComponentsInChildren(sprites, true);
    for (engine::SpriteRenderer* sprite : sprites) sprite->color = Faded(sprite->color);
    std::vector<Player_07_rainbow*> rainbows;
    look.GetComponentsInChildren(rainbows, true);
    for (Player_07_rainbow* rainbow : rainbows) {
        for (engine::Color& color : rainbow->colors) color = Faded(color);
    }
}

}  // namespace

void BuildGhost(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("Ghost");
    auto& ghost = root.AddComponent<Ghost>();
    for (int number = 0; number < kCharacterCount; ++number) {
        engine::GameObject& look = BuildCharacterPortrait(scene, root, number, 1.0f, kGhostBodyOrder);
        Fade(look);
        look.SetActive(false);
        ghost.looks.push_back(look.Handle());
    }
}
