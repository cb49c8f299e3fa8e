#include "game/game_context.h"

GameContext::GameContext(engine::Engine& owner) : engine(owner) {
    engine::StateRecords& records = owner.stateRecords();
#define FWUMP_REGISTER_RECORD(type, name) records.Register(type::kOwner, [this] { return name.Dump(); });
    FWUMP_GAME_RECORDS(FWUMP_REGISTER_RECORD)
#undef FWUMP_REGISTER_RECORD
    // The menu state's dump also says whether the one menu component is there.
    records.Register(MenuState::kOwner, [this] {
        nlohmann::json record = menu.Dump();
        record["instance"] = menusManager != nullptr;
        return record;
    });
}

ServiceContext& GameContext::Services() {
    if (!services) services = ServiceContext::OfDevice(engine.device());
    return *services;
}

GameContext& Game(engine::Engine& engine) {
    if (!engine.gameContext()) engine.SetGameContext(std::make_unique<GameContext>(engine));
    return static_cast<GameContext&>(*engine.gameContext());
}
