/*
 * Maps a finished recording to its board name, score and sort direction by switching on the
 * recorded mode.
 */
#include "online/round_board.h"

#include <cstdio>

#include "game/replay/daily_track.h"
#include "game/replay/recording.h"
#include "online/board_units.h"

RoundBoard RoundBoard::Of(const Recording& round) {
    switch (round.header.mode) {
        case RecordedMode::Survival: return {"Survival", BoardUnits::FromDistance(round.outcome.score), true};
        case RecordedMode::Daily:
            return {DailyTrack::BoardName(round.header.dailyDate), BoardUnits::FromDistance(round.outcome.score), true};
        case RecordedMode::Challenge: {
            if (!round.outcome.won) return {};
            // Sixteen bytes hold "Challenge" (9), the digits and the terminator: challenge 7 gives
            // "Challenge07". snprintf cuts anything longer.
            char board[16];
            std::snprintf(board, sizeof board, "Challenge%02d", round.header.challenge);
            return {board, BoardUnits::FromSeconds(round.outcome.time), false};
        }
    }
    return {};
}
