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
    // The round's own draws: what play brings, and what the piece of track this object stands on
    // draws (RoundRandom says why they are not the engine's).
    engine::Random& playRandom() const { return game().roundRandom.Play(); }
    engine::Random& trackRandom() const { return game().roundRandom.ForPart(gameObject()); }
};
