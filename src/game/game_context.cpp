#include "game/game_context.h"

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "online/leaderboards_manager.h"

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
    // The leaderboards' dump adds what the screen shows.
    records.Register(LeaderboardsState::kOwner, [this] {
        nlohmann::json record = leaderboards.Dump();
        if (leaderboardsManager) record.update(leaderboardsManager->DumpScreen());
        return record;
    });
    // The music and the effects are dumped with what their single instances play.
    records.Register(MusicSignals::kOwner, [this] {
        nlohmann::json record = music.Dump();
        record["instance"] = musicManager != nullptr;
        if (musicManager) record.update(musicManager->DumpState());
        return record;
    });
    records.Register(SoundEffectLog::kOwner, [this] {
        nlohmann::json record = soundEffects.Dump();
        record["instance"] = audioManager != nullptr;
        if (audioManager) record.update(audioManager->DumpState());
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
