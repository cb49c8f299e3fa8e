#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundtrack {

// Scores count time in ticks: 96 to the beat (so halves, thirds, quarters and their
// dotted values are whole), four beats to the bar, at the game's one beat.
inline constexpr int kTicksPerBeat = 96;
inline constexpr int kBeatsPerBar = 4;
inline constexpr int kTicksPerBar = kTicksPerBeat * kBeatsPerBar;
inline constexpr int kDrumChannel = 9;

struct ScoreNote {
    int tick = 0;   // from the start of the score
    int ticks = 0;  // written length
    int key = 0;    // MIDI key
    int velocity = 0;
};

struct ScoreTrack {
    std::string name;
    bool drums = false;
    int channel = 0;
    int bank = 0;
    int program = 0;
    int volume = 100;  // MIDI controller values, 0..127
    int pan = 64;
    int reverb = 40;
    double gate = 0.9;  // sounding part of each note's written length
    std::vector<ScoreNote> notes;  // already repeated to fill the score
};

struct Score {
    std::string name;
    bool loop = true;      // a music layer; otherwise a one-shot effect
    int bars = 0;
    double gainDb = 0.0;   // applied to the rendered clip
    double tailSeconds = 1.5;  // one-shots: sound kept after the last note ends
    std::vector<ScoreTrack> tracks;

    int LengthTicks() const { return bars * kTicksPerBar; }
};

// Reads a score (notation in data/music/README.md); throws SourceError naming the
// file, line and fault.
Score ReadScore(const std::filesystem::path& path);

}  // namespace soundtrack
