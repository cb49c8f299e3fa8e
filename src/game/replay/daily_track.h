#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/record_fields.h"

// Whether the survival round being played is the daily track, and the day it is of. The app sets
// `date` to --date or to today's date in UTC (owner in the dump: DailyTrack).
#define FWUMP_DAILY_TRACK_FIELDS(FIELD) \
    FIELD(bool, playingDaily, false)    \
    FIELD(std::string, date, "")

struct DailyTrackState {
    static constexpr const char* kOwner = "DailyTrack";

    FWUMP_DAILY_TRACK_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_DAILY_TRACK_FIELDS)
};

// The daily survival track: its seed comes from the UTC date alone, so every player climbs the
// same track on the same day, and each day has a board of its own.
class DailyTrack {
public:
    // "YYYY-MM-DD" naming a real day from 1970 to 9999; nullopt for anything else.
    static std::optional<std::string> ParseDate(std::string_view text);
    static std::string TodayUtc();
    static std::uint32_t Seed(std::string_view date);
    // The name of the day's board, where the online services will keep its scores.
    static std::string BoardName(std::string_view date);
};
