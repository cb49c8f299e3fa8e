#pragma once

struct Recording;
struct RecordingHeader;

// A leaderboard server the game's rounds go to, as the game meets it: told of each round as it
// begins (its kind says which board the survival pages show: the day's on the daily track) and
// given each finished round's recording to post. Calls return at once; the work is the online
// services' worker's.
class BoardServerLink {
public:
    virtual ~BoardServerLink() = default;
    virtual void RoundBegun(const RecordingHeader& header) = 0;
    virtual void RoundRecorded(const Recording& round) = 0;
};
