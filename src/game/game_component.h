#pragma once

#include "engine/core/component.h"
#include "game/game_context.h"

// Base of the game's components: reaches the records of the game its engine runs.
class GameComponent : public engine::Component {
public:
    GameContext& game() const { return Game(engine()); }
    RoundState& round() const { return game().round; }
    MenuState& menu() const { return game().menu; }
    SavedData& save() const { return game().save; }
    ControlState& controls() const { return game().controls; }
    TransitionFlags& transition() const { return game().transition; }
};
