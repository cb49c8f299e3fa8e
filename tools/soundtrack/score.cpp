/*
 * Turns the text of a score into tracks of notes timed from the start of the score. ReadScore goes
 * through the source lines once: header lines fill in the score, a track line opens a pending
 * track with its own TrackReader, and each bar line goes to the reader opened last. That reader
 * splits the line into tokens and events and checks that every bar fills exactly 384 ticks. After
 * the last line, FillNotes lays each track's bars end to end and repeats them up to the score's
 * length. The code after a call to Fail relies on that call not returning.
 */
#include "score.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "source_text.h"

namespace soundtrack {

namespace {

constexpr int kDefaultVelocity = 90;

const std::map<std::string, int>& DrumKeys() {
    // General MIDI percussion keys by the names the scores use.
    static const std::map<std::string, int> keys{
        {"kick", 36},  {"rim", 37},    {"snare", 38}, {"clap", 39},   {"snare2", 40}, {"tomlo", 45},
        {"hat", 42},   {"phat", 44},   {"ohat", 46},  {"tommid", 47}, {"tomhi", 50},  {"crash", 49},
        {"ride", 51},  {"bell", 53},   {"tamb", 54},  {"cowbell", 56}, {"shaker", 82}, {"cabasa", 69},
        {"triangle", 81}, {"kick2", 35}, {"splash", 55}, {"wood", 76},
    };
    return keys;
}

// The key is 12 * (octave + 1) plus the semitones above c: c4 is 60, a4 is 9 + 60 = 69, and g9 is
// 7 + 120 = 127, the highest accepted. An accidental moves the key without changing the octave, so
// cb4 is 59, one below c4.
int PitchKey(const SourceLine& line, const std::string& text) {
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') line.Fail("\"" + text + "\" is not a note");
    int key = kSemitones[text[0] - 'a'];
    size_t at = 1;
    if (text[at] == '#') {
        ++key;
        ++at;
    } else if (text[at] == 'b' && at + 1 < text.size()) {
        // A b after the letter is a flat only if something follows it: bb3 is 10 + 48 = 58,
        // whereas a bare "bb" leaves "b" as its octave and is refused.
        --key;
        ++at;
    }
    const std::string octave = text.substr(at);
    if (octave.empty() || !std::all_of(octave.begin(), octave.end(), [](char c) { return std::isdigit(c); })) {
        line.Fail("\"" + text + "\" is not a note (a letter a-g, # or b, an octave)");
    }
    key += 12 * (std::stoi(octave) + 1);
    if (key < 0 || key > 127) line.Fail("\"" + text + "\" is outside the MIDI range");
    return key;
}

int DrumKey(const SourceLine& line, const std::string& text) {
    const auto found = DrumKeys().find(text);
    if (found == DrumKeys().end()) line.Fail("\"" + text + "\" is not a drum name");
    return found->second;
}

// One note, chord or rest as written: body, then /N for 1/N of a bar (a dot adds
// half), then !V for its velocity.
struct Event {
    std::vector<int> keys;  // empty for a rest
    int ticks = 0;
    int velocity = 0;
};

// The divisor splits the bar's 384 ticks: /4 gives 96 and /3 gives 128, but /5 is refused because
// 384 % 5 is 4. With a dot, /4. gives 96 + 48 = 144, while /128. is refused because its 3 ticks
// have no whole half.
int ReadLength(const SourceLine& line, const std::string& text) {
    const bool dotted = !text.empty() && text.back() == '.';
    const std::string digits = dotted ? text.substr(0, text.size() - 1) : text;
    const int divisor = static_cast<int>(ReadNumber(line, "length", digits, 1, kTicksPerBar));
    if (kTicksPerBar % divisor != 0) line.Fail("length /" + digits + " is not a whole number of ticks");
    int ticks = kTicksPerBar / divisor;
    if (dotted) {
        if (ticks % 2 != 0) line.Fail("length /" + text + " is not a whole number of ticks");
        ticks += ticks / 2;
    }
    return ticks;
}

// Gathers one track's bars over all its music lines. Both the bars and the last written length
// carry over between lines, so the lines must come in source order.
class TrackReader {
public:
    TrackReader(bool drums, int velocity) : drums(drums), velocity(velocity) {}

    void ReadMusicLine(const SourceLine& line) {
        // The line's bars wait here until its end so that a closing xN repeats this line alone: "|
        // A | B | x3" adds six bars and leaves those of earlier lines as they are.
        std::vector<std::vector<Event>> lineBars;
        int repeats = 1;
        std::vector<Event> bar;
        bool inBar = false;
        const std::vector<std::string> tokens = Tokens(line);
        for (size_t i = 0; i < tokens.size(); ++i) {
            const std::string& token = tokens[i];
            if (token == "|") {
                // The first | only opens a bar; each later one closes a bar and opens the next.
                // The number for the message counts from 1 over the whole track, with the repeats
                // of earlier lines included.
                if (inBar) lineBars.push_back(Checked(line, std::move(bar), bars.size() + lineBars.size() + 1));
                bar.clear();
                inBar = true;
            } else if (!inBar) {
                line.Fail("music lines start with |");
            } else if (token == "%") {
                if (!bar.empty()) line.Fail("% stands alone in its bar");
                if (lineBars.empty() && bars.empty()) line.Fail("% has no bar before it to repeat");
                // The copy is checked at its closing | like a written bar. Since every event lasts
                // at least one tick, a note after % makes the bar too long and fails.
                bar = lineBars.empty() ? bars.back() : lineBars.back();
            } else if (token.size() > 1 && token[0] == 'x' && i + 1 == tokens.size() && bar.empty()) {
                // xN counts as a repeat only as the last token, after a closing |. Anywhere else
                // it goes to ReadEvent and is refused as a note or drum name.
                repeats = static_cast<int>(ReadNumber(line, "repeat", token.substr(1), 1, 64));
            } else {
                bar.push_back(ReadEvent(line, token));
            }
        }
        if (!bar.empty()) line.Fail("the last bar is not closed with |");
        for (int r = 0; r < repeats; ++r) bars.insert(bars.end(), lineBars.begin(), lineBars.end());
    }

    const std::vector<std::vector<Event>>& Bars() const { return bars; }

private:
    // Rejoins the words of a chord that was split at its spaces: "[c4", "e4" and "g4]/2" become
    // the single token "[c4 e4 g4]/2", suffix included.
    static std::vector<std::string> Tokens(const SourceLine& line) {
        std::vector<std::string> tokens;
        std::string chord;
        for (const std::string& word : line.words) {
            if (!chord.empty()) {
                chord += " " + word;
                if (word.find(']') != std::string::npos) tokens.push_back(std::exchange(chord, {}));
            } else if (word[0] == '[' && word.find(']') == std::string::npos) {
                chord = word;
            } else {
                tokens.push_back(word);
            }
        }
        if (!chord.empty()) line.Fail("chord \"" + chord + "\" is not closed with ]");
        return tokens;
    }

    std::vector<Event> Checked(const SourceLine& line, std::vector<Event> bar, size_t number) const {
        int ticks = 0;
        for (const Event& event : bar) ticks += event.ticks;
        if (ticks != kTicksPerBar) {
            line.Fail("bar " + std::to_string(number) + " lasts " + std::to_string(ticks) + " ticks, not " +
                      std::to_string(kTicksPerBar) + " (four beats)");
        }
        return bar;
    }

    // Takes the suffixes off from the end, velocity before length. "[c4 e4]/2.!100" first gives up
    // 100, then "2." for 192 + 96 = 288 ticks, which leaves "[c4 e4]" to be read as two keys.
    Event ReadEvent(const SourceLine& line, const std::string& token) {
        std::string body = token;
        Event event;
        event.velocity = velocity;
        if (const size_t bang = body.find('!'); bang != std::string::npos) {
            event.velocity = static_cast<int>(ReadNumber(line, "velocity", body.substr(bang + 1), 1, 127));
            body.resize(bang);
        }
        const size_t slash = body.rfind('/');
        // A slash with a ] somewhere after it lies inside the chord's brackets, so it is not taken
        // as the chord's length.
        if (slash != std::string::npos && body.find(']', slash) == std::string::npos) {
            lastTicks = ReadLength(line, body.substr(slash + 1));
            body.resize(slash);
        }
        // An event without /N lasts as long as the one before it, rests included: after r/8, a
        // plain c4 also takes 48 ticks. A velocity set with ! holds for its own event alone.
        event.ticks = lastTicks;
        if (body == "r") return event;
        if (body.size() > 2 && body.front() == '[' && body.back() == ']') {
            std::string key;
            // The added space ends the last key as well, so nothing is left in key after the loop.
            for (char c : body.substr(1, body.size() - 2) + " ") {
                if (c != ' ') {
                    key += c;
                } else if (!key.empty()) {
                    event.keys.push_back(Key(line, std::exchange(key, {})));
                }
            }
            return event;
        }
        event.keys.push_back(Key(line, body));
        return event;
    }

    int Key(const SourceLine& line, const std::string& text) const {
        return drums ? DrumKey(line, text) : PitchKey(line, text);
    }

    bool drums;
    int velocity;
    // One beat until the track writes its first length; bar lines do not reset it.
    int lastTicks = kTicksPerBeat;
    std::vector<std::vector<Event>> bars;
};

ScoreTrack ReadTrackHeader(const SourceLine& line, int index) {
    if (line.words.size() < 2) line.Fail("a track needs a name");
    ScoreTrack track;
    track.name = line.words[1];
    auto settings = ReadSettings(line, 2);
    // The erase both tells whether the word was there and removes it before RefuseLeftovers looks
    // at the settings. A kit setting makes a drum track even without the word.
    track.drums = settings.erase("drums") > 0;
    if (settings.contains("kit")) track.drums = true;
    // Melodic tracks skip channel 9: indexes 0 to 8 keep their number, 9 becomes 10, and 14
    // becomes 15, the last MIDI channel. The index counts drum tracks too, while all drum tracks
    // share channel 9.
    track.channel = track.drums ? kDrumChannel : (index >= kDrumChannel ? index + 1 : index);
    if (track.channel > 15) line.Fail("a score has at most 15 melodic tracks");
    track.program = static_cast<int>(TakeNumber(line, settings, track.drums ? "kit" : "program", 0, 0, 127));
    track.bank = track.drums ? 128 : static_cast<int>(TakeNumber(line, settings, "bank", 0, 0, 127));
    track.volume = static_cast<int>(TakeNumber(line, settings, "volume", track.volume, 0, 127));
    track.pan = static_cast<int>(TakeNumber(line, settings, "pan", track.pan, 0, 127));
    track.reverb = static_cast<int>(TakeNumber(line, settings, "reverb", track.reverb, 0, 127));
    track.gate = TakeNumber(line, settings, "gate", track.gate, 0.05, 4.0);
    RefuseLeftovers(line, settings);
    return track;
}

// Velocity is read from the raw header because it belongs to the reader's events; ScoreTrack has
// no field for it. The search starts after the keyword and the name, and the first match counts.
int TrackVelocity(const SourceLine& line) {
    for (size_t i = 2; i < line.words.size(); ++i) {
        if (line.words[i].rfind("velocity=", 0) == 0) {
            return static_cast<int>(ReadNumber(line, "velocity", line.words[i].substr(9), 1, 127));
        }
    }
    return kDefaultVelocity;
}

// Works on its own copy, so the caller's line still has the setting for TrackVelocity to find.
SourceLine WithoutVelocity(SourceLine line) {
    std::erase_if(line.words, [](const std::string& word) { return word.rfind("velocity=", 0) == 0; });
    return line;
}

// Lays the track's bars end to end, repeated to fill the score.
void FillNotes(const SourceLine& header, ScoreTrack& track, const std::vector<std::vector<Event>>& bars,
               int scoreBars) {
    // This test must come first: with no bars, the remainder below would divide by zero.
    if (bars.empty()) header.Fail("track \"" + track.name + "\" has no bars");
    // Only whole repeats fit. Two bars play four times in a score of 8, but three are refused
    // because 8 % 3 is 2, and so is a track longer than the score.
    if (scoreBars % static_cast<int>(bars.size()) != 0) {
        header.Fail("track \"" + track.name + "\" has " + std::to_string(bars.size()) +
                    " bars, which does not divide the score's " + std::to_string(scoreBars));
    }
    for (int bar = 0; bar < scoreBars; ++bar) {
        int tick = bar * kTicksPerBar;
        for (const Event& event : bars[bar % bars.size()]) {
            // The keys of a chord share one tick. A rest has no keys, so it adds no note and only
            // moves the tick on.
            for (int key : event.keys) track.notes.push_back({tick, event.ticks, key, event.velocity});
            tick += event.ticks;
        }
    }
}

}  // namespace

Score ReadScore(const std::filesystem::path& path) {
    const std::vector<SourceLine> lines = ReadSourceLines(path);
    Score score;
    // A track's bars may span many lines, so its parts wait here until the whole source is read.
    // The header is kept so that faults found in FillNotes point to the track line.
    struct Pending {
        SourceLine header;
        ScoreTrack track;
        TrackReader reader;
    };
    std::vector<Pending> tracks;
    for (const SourceLine& line : lines) {
        // Needs every source line to hold at least one word.
        const std::string& keyword = line.words[0];
        if (keyword[0] == '|') {
            if (tracks.empty()) line.Fail("music before the first track line");
            tracks.back().reader.ReadMusicLine(line);
        } else if (keyword == "track") {
            ScoreTrack track = ReadTrackHeader(WithoutVelocity(line), static_cast<int>(tracks.size()));
            const TrackReader reader(track.drums, TrackVelocity(line));
            tracks.push_back({line, std::move(track), reader});
        } else if (!tracks.empty()) {
            line.Fail("\"" + keyword + "\" belongs before the first track");
        } else if ((keyword == "layer" || keyword == "effect") && line.words.size() == 2) {
            score.name = line.words[1];
            score.loop = keyword == "layer";
        } else if (keyword == "bars" && line.words.size() == 2) {
            score.bars = static_cast<int>(ReadNumber(line, "bars", line.words[1], 1, 64));
        } else if (keyword == "gain" && line.words.size() == 2) {
            score.gainDb = ReadNumber(line, "gain", line.words[1], -40, 20);
        } else if (keyword == "tail" && line.words.size() == 2) {
            score.tailSeconds = ReadNumber(line, "tail", line.words[1], 0, 10);
        } else {
            line.Fail("unknown line \"" + keyword + "\" (layer, effect, bars, gain, tail, track or a bar line)");
        }
    }
    const std::string file = path.filename().string();
    if (score.name.empty()) throw SourceError(file + ": no layer or effect line names the score");
    // A bars line accepts only 1 to 64, so 0 can only mean that there was none.
    if (score.bars == 0) throw SourceError(file + ": no bars line gives the score's length");
    if (tracks.empty()) throw SourceError(file + ": the score has no tracks");
    for (Pending& pending : tracks) {
        FillNotes(pending.header, pending.track, pending.reader.Bars(), score.bars);
        score.tracks.push_back(std::move(pending.track));
    }
    return score;
}

}  // namespace soundtrack
