/*
 * Plays a score through FluidSynth into memory and returns it as interleaved stereo. RenderScore
 * loads the SoundFont, sets up the channels and gets the notes from Events as note-ons and
 * note-offs sorted by frame. It then alternates between rendering up to the next event with Write
 * and sending that event to the synth, so each one takes effect between the right two frames. A
 * one-shot is played once with a tail; a loop is played three times, and its middle pass is kept
 * with its start blended from the third.
 */
#include "score_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "clip_output.h"

namespace soundtrack {

namespace {

constexpr double kSampleRate = 48000.0;
constexpr double kFramesPerTick = static_cast<double>(kFramesPerBeat) / kTicksPerBeat;
constexpr double kFadeOutSeconds = 0.02;
// The loop's start is blended from the sound that truly follows its end into its own
// first frames over this long: the reverb's delay lines are modulated, so two passes
// of the same notes differ by a hair, enough to click at the seam without it.
constexpr long kSeamBlendFrames = 2048;

struct MidiEvent {
    long frame = 0;
    bool on = false;
    int channel = 0;
    int key = 0;
    int velocity = 0;
};

struct SynthDeleter {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct SettingsDeleter {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};

// Rounds each position from the start of the score instead of adding up rounded lengths, so errors
// stay within half a frame and do not grow.
long FrameOf(double tick) { return std::lround(tick * kFramesPerTick); }

std::vector<MidiEvent> Events(const Score& score, int passes) {
    // A score lasts whole beats, so this division leaves no remainder and agrees with the pass
    // length in RenderScore.
    const long passFrames = static_cast<long>(score.LengthTicks()) * kFramesPerBeat / kTicksPerBeat;
    std::vector<MidiEvent> events;
    for (int pass = 0; pass < passes; ++pass) {
        for (const ScoreTrack& track : score.tracks) {
            for (const ScoreNote& note : track.notes) {
                const long start = FrameOf(note.tick) + pass * passFrames;
                const long end = FrameOf(note.tick + note.ticks * track.gate) + pass * passFrames;
                events.push_back({start, true, track.channel, note.key, note.velocity});
                // Every note lasts at least one frame. With both events on the same frame, the
                // sort would put the note-off before its own note-on and the note would never be
                // released.
                events.push_back({std::max(end, start + 1), false, track.channel, note.key, 0});
            }
        }
    }
    // Note-offs first at equal times, so a repeated key is released before it sounds again.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return events;
}

std::unique_ptr<fluid_settings_t, SettingsDeleter> MakeSettings() {
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    fluid_settings_setint(settings.get(), "synth.polyphony", 512);
    // Chorus runs on its own clock, which would make the two passes of a loop differ.
    fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.45);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.55);
    return settings;
}

void SetUpTracks(fluid_synth_t* synth, const Score& score) {
    for (const ScoreTrack& track : score.tracks) {
        // The bank only takes effect with the program change after it, and both need the SoundFont
        // to be loaded already. The controllers are the MIDI numbers for volume (7), pan (10),
        // reverb send (91) and chorus send (93).
        fluid_synth_bank_select(synth, track.channel, track.bank);
        fluid_synth_program_change(synth, track.channel, track.program);
        fluid_synth_cc(synth, track.channel, 7, track.volume);
        fluid_synth_cc(synth, track.channel, 10, track.pan);
        fluid_synth_cc(synth, track.channel, 91, track.reverb);
        fluid_synth_cc(synth, track.channel, 93, 0);
    }
}

// Renders frames from up to but not including to. The synth continues from wherever it stopped, so
// calls must follow each other without gaps; when from equals to, as between the notes of a chord,
// nothing is rendered.
void Write(fluid_synth_t* synth, std::vector<float>& left, std::vector<float>& right, long from, long to) {
    constexpr long kChunk = 4096;
    for (long at = from; at < to; at += kChunk) {
        const int count = static_cast<int>(std::min(kChunk, to - at));
        fluid_synth_write_float(synth, count, left.data() + at, 0, 1, right.data() + at, 0, 1);
    }
}

}  // namespace

std::vector<float> RenderScore(const Score& score, const std::filesystem::path& soundFont) {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    const auto settings = MakeSettings();
    // Declared after settings so that it is destroyed first: the synth must not outlive the
    // settings it was made from.
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) throw std::runtime_error("FluidSynth did not start");
    if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED) {
        throw std::runtime_error("the SoundFont " + soundFont.string() + " could not be loaded");
    }
    SetUpTracks(synth.get(), score);

    const long passFrames = FrameOf(score.LengthTicks());
    const std::vector<MidiEvent> events = Events(score, score.loop ? 3 : 1);
    // The last event is always a note-off, so a one-shot's tail counts from the last release,
    // after the gate has been applied.
    const long total = score.loop ? 3 * passFrames
                                  : events.back().frame + static_cast<long>(score.tailSeconds * kSampleRate);
    std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
    long at = 0;
    for (const MidiEvent& event : events) {
        // A gate above 1 can put note-offs beyond the end of a loop's third pass; the limit keeps
        // Write within the buffers.
        const long frame = std::min(event.frame, total);
        Write(synth.get(), left, right, at, frame);
        at = frame;
        if (event.on) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    Write(synth.get(), left, right, at, total);

    // A loop keeps the middle pass: it starts with the tails of the notes before it.
    const long first = score.loop ? passFrames : 0;
    const long last = score.loop ? 2 * passFrames : total;
    // Decibels to an amplitude factor: 0 dB gives 1, -20 dB gives 0.1.
    const float gain = static_cast<float>(std::pow(10.0, score.gainDb / 20.0));
    std::vector<float> stereo;
    stereo.reserve(static_cast<size_t>(last - first) * 2);
    for (long i = first; i < last; ++i) {
        // The same place one pass later. In a loop, i stays below two passes, so this stays inside
        // the third; a one-shot's blend is always 1, so it never reads there.
        const long following = i + passFrames;
        const float blend = score.loop && i - first < kSeamBlendFrames
                                ? static_cast<float>(i - first) / kSeamBlendFrames
                                : 1.0f;
        // The first kept frame comes wholly from the third pass, as the true successor of the last
        // kept one. At frame 1024 the passes weigh half each, and from 2048 on only the middle
        // pass is used.
        const float l = blend == 1.0f ? left[i] : blend * left[i] + (1.0f - blend) * left[following];
        const float r = blend == 1.0f ? right[i] : blend * right[i] + (1.0f - blend) * right[following];
        stereo.push_back(l * gain);
        stereo.push_back(r * gain);
    }
    // Loops go without the fade, as it would be heard as a dip at every repeat.
    if (!score.loop) FadeOutEnd(stereo, kFadeOutSeconds);
    return stereo;
}

}  // namespace soundtrack
