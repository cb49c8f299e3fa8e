#pragma once

// The round the replay and board benchmarks check: a bot's three-minute survival climb.

#include "../tests/app/live_game.h"
#include "../tests/game/round/survival_bot.h"
#include "bench_folder.h"

inline constexpr double kRoundSeconds = 180.0;

// The bare track with its middle pools as easy as pool 04, so the bot's climb lasts; the
// replay's work is the round's, whatever the pieces.
inline const LevelData& LongClimb() {
    static const LevelData levels = [] {
        LevelData easier = WithoutHazards(LoadLevelData(FWUMP_SOURCE_DIR "/data/levels"));
        easier.content.pools[5] = easier.content.pools[3];
        easier.content.pools[6] = easier.content.pools[3];
        return easier;
    }();
    return levels;
}

// The bot climbs for three minutes of round time, tapping Space, then lets the barrier catch it.
inline const Recording& ThreeMinuteRound() {
    static const Recording round = [] {
        const BenchFolder folder("fwump_replay_bench");
        LiveGame live(LongClimb(), LiveGame::StartingAt({RoundMode::Survival, 0}, folder.path), "");
        SurvivalBot bot(live.engine);
        bot.TapWithKeys();
        while (live.ended.empty()) {
            if (live.game().round.currentRoundTime < kRoundSeconds) bot.Decide();
            live.Step(SurvivalBot::kFrame);
        }
        return live.ended.front().recording;
    }();
    return round;
}
