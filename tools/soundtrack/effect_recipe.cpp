/*
 * Reads a sound effect from a text recipe and renders it as interleaved stereo at 48000 frames a
 * second. ReadRecipe turns tone and noise lines into voices and checks the recipe as a whole after
 * the last line. SynthesizeRecipe adds the voices into one shared buffer, then scales the sum. A
 * one-shot voice follows its envelope and sweep, while a loop voice holds steady at rates rounded
 * to fit the loop. A voice's place in the recipe seeds its noise, so reordering the lines can
 * change the sound.
 */
#include "effect_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

#include "clip_output.h"
#include "score_renderer.h"
#include "source_text.h"

namespace soundtrack {

namespace {

constexpr double kSampleRate = 48000.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSixtyDecibels = 6.907755;  // ln(1000)

const std::map<std::string, Wave> kWaves{{"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"square", Wave::Square},
                                         {"saw", Wave::Saw},     {"bell", Wave::Bell},         {"noise", Wave::Noise}};
const std::map<std::string, NoiseFilter> kFilters{
    {"lowpass", NoiseFilter::Lowpass}, {"bandpass", NoiseFilter::Bandpass}, {"highpass", NoiseFilter::Highpass}};

// Looks the setting's word up in `names` and removes the setting, so that ReadVoice can refuse
// whatever is left over at its end. An absent key gives the fallback. The lines after Fail use the
// iterator, so they rely on Fail not returning.
template <typename Value>
Value TakeName(const SourceLine& line, std::map<std::string, std::string>& settings, const std::string& key,
               const std::map<std::string, Value>& names, Value fallback) {
    const auto found = settings.find(key);
    if (found == settings.end()) return fallback;
    const auto named = names.find(found->second);
    if (named == names.end()) line.Fail(key + ": \"" + found->second + "\" is not one of the known names");
    settings.erase(found);
    return named->second;
}

RecipeVoice ReadVoice(const SourceLine& line) {
    auto settings = ReadSettings(line, 1);
    RecipeVoice voice;
    voice.wave = TakeName(line, settings, "wave", kWaves, Wave::Sine);
    if (line.words[0] == "noise") voice.wave = Wave::Noise;
    voice.filter = TakeName(line, settings, "filter", kFilters, NoiseFilter::Lowpass);
    voice.from = TakeNumber(line, settings, "from", voice.from, 10, 20000);
    // Falls back to the `from` just read, so a voice without `to` stays at one frequency; `from`
    // has to be taken first.
    voice.to = TakeNumber(line, settings, "to", voice.from, 10, 20000);
    voice.sweep = TakeNumber(line, settings, "sweep", voice.sweep, 0, 30);
    voice.q = TakeNumber(line, settings, "q", voice.q, 0.3, 20);
    voice.start = TakeNumber(line, settings, "start", voice.start, 0, 30);
    voice.attack = TakeNumber(line, settings, "attack", voice.attack, 0.0005, 30);
    voice.hold = TakeNumber(line, settings, "hold", voice.hold, 0, 30);
    voice.decay = TakeNumber(line, settings, "decay", voice.decay, 0.001, 30);
    voice.level = TakeNumber(line, settings, "level", voice.level, 0, 1);
    voice.pan = TakeNumber(line, settings, "pan", voice.pan, -1, 1);
    voice.tremoloRate = TakeNumber(line, settings, "tremolo", voice.tremoloRate, 0, 100);
    voice.tremoloDepth = TakeNumber(line, settings, "tremolo_depth", voice.tremoloRate > 0 ? 0.5 : 0.0, 0, 1);
    voice.vibratoRate = TakeNumber(line, settings, "vibrato", voice.vibratoRate, 0, 100);
    voice.vibratoDepth = TakeNumber(line, settings, "vibrato_depth", voice.vibratoRate > 0 ? 0.01 : 0.0, 0, 0.5);
    voice.drive = TakeNumber(line, settings, "drive", voice.drive, 0, 1);
    RefuseLeftovers(line, settings);
    return voice;
}

// Band-limited step correction (polyBLEP) for the square and saw edges.
double PolyBlep(double phase, double increment) {
    // The phase runs from 0 to just under 1, and the correction acts only within one step of the
    // wrap, rising to almost 1 before it and starting at -1 on it. A saw sample exactly on the
    // wrap thus becomes 0, halfway through its jump from 1 to -1.
    if (phase < increment) {
        const double t = phase / increment;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double increment) {
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * phase);
        case Wave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Square: {
            double value = phase < 0.5 ? 1.0 : -1.0;
            value += PolyBlep(phase, increment);
            // The falling edge comes half a cycle later. Shifting the phase by 0.5 brings it to
            // the wrap, and the sign turns because the step goes down.
            value -= PolyBlep(std::fmod(phase + 0.5, 1.0), increment);
            return 0.7 * value;
        }
        case Wave::Saw: return 0.7 * (2.0 * phase - 1.0 - PolyBlep(phase, increment));
        case Wave::Bell: {
            // Inharmonic partials of a struck bar; each later one dies sooner in the envelope's place.
            return 0.6 * std::sin(kTwoPi * phase) + 0.25 * std::sin(kTwoPi * phase * 2.76) +
                   0.1 * std::sin(kTwoPi * phase * 5.40) + 0.05 * std::sin(kTwoPi * phase * 8.93);
        }
        case Wave::Noise: break;
    }
    return 0.0;
}

// Zavalishin's state-variable filter: stable under fast cutoff sweeps.
class StateVariableFilter {
public:
    double Process(double input, double cutoff, double q, NoiseFilter kind) {
        // The cutoff stops at 21600 Hz because the tangent grows without bound towards half the
        // sample rate.
        const double g = std::tan(std::numbers::pi * std::min(cutoff, 0.45 * kSampleRate) / kSampleRate);
        const double k = 1.0 / q;
        // Solves for this sample's output from the input and the two stored states, so the
        // feedback has no delay of a sample. The states then move on, so Process must run once for
        // each sample, in order.
        const double high = (input - (k + g) * band - low) / (1.0 + g * (k + g));
        const double bandNext = g * high + band;
        const double lowNext = g * bandNext + low;
        band = bandNext + g * high;
        low = lowNext + g * bandNext;
        switch (kind) {
            case NoiseFilter::Lowpass: return lowNext;
            case NoiseFilter::Bandpass: return bandNext;
            case NoiseFilter::Highpass: return high;
        }
        return lowNext;
    }

private:
    double band = 0.0;
    double low = 0.0;
};

// A fixed-seed generator, so every build renders the same noise.
class Noise {
public:
    // An xorshift state of 0 would stay 0 for good; the added 1 keeps seed 0 from producing it.
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state;
};

// Rises in a straight line, holds at 1, then falls by 60 dB in every `decay` seconds: with a decay
// of 0.3 it is down to 0.001 after 0.3 s. The formula has no end of its own, so AddOneShot decides
// when to stop.
double Envelope(const RecipeVoice& voice, double t) {
    if (t < 0.0) return 0.0;
    if (t < voice.attack) return t / voice.attack;
    if (t < voice.attack + voice.hold) return 1.0;
    return std::exp(-kSixtyDecibels * (t - voice.attack - voice.hold) / voice.decay);
}

// Gives the pitch of a tone or the filter cutoff of a noise. A sweep of 0 stretches over the whole
// envelope. Halfway from 200 to 800 Hz is 400, not 500, and after the sweep the value stays at
// `to`.
double SweptFrequency(const RecipeVoice& voice, double t) {
    const double length = voice.sweep > 0.0 ? voice.sweep : voice.attack + voice.hold + voice.decay;
    const double f = std::clamp(t / length, 0.0, 1.0);
    return voice.from * std::pow(voice.to / voice.from, f);  // even steps in pitch
}

// Rounds a rate to whole cycles in `seconds`, so a loop repeats it exactly.
double WholeCycles(double hertz, double seconds) {
    // At least one cycle is kept, so a slow rate does not vanish: 0.2 Hz over 2 s is 0.4 cycles,
    // which becomes 1 and gives 0.5 Hz. A rate of 0 stays off.
    return hertz <= 0.0 ? 0.0 : std::max(1.0, std::round(hertz * seconds)) / seconds;
}

void AddOneShot(const RecipeVoice& voice, size_t index, std::vector<float>& out) {
    const size_t frames = out.size() / 2;
    // The squares of the two gains add up to the level squared, so panning keeps the power even.
    // Pan 0 gives each side 0.707 of the level, and -1 gives the left side all of it.
    const double leftGain = voice.level * std::sqrt(0.5 * (1.0 - voice.pan));
    const double rightGain = voice.level * std::sqrt(0.5 * (1.0 + voice.pan));
    double phase = 0.0;
    StateVariableFilter filter;
    Noise noise(static_cast<uint32_t>(index + 1));
    for (size_t i = static_cast<size_t>(voice.start * kSampleRate); i < frames; ++i) {
        const double t = i / kSampleRate - voice.start;
        const double envelope = Envelope(voice, t);
        // 1e-4 is 80 dB down, reached 4/3 of the decay after the hold: a decay of 0.3 s ends the
        // voice 0.4 s later. The test against the attack is needed because the envelope also
        // starts near zero.
        if (t > voice.attack && envelope < 1e-4) break;
        double frequency = SweptFrequency(voice, t);
        if (voice.vibratoRate > 0.0) frequency *= 1.0 + voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoRate * t);
        const double increment = frequency / kSampleRate;
        double value = voice.wave == Wave::Noise ? filter.Process(noise.Next(), frequency, voice.q, voice.filter)
                                                 : Oscillator(voice.wave, phase, increment);
        phase = std::fmod(phase + increment, 1.0);
        // Dividing by the curve's value at 1 keeps an input of 1 at 1: drive 0.5 multiplies by 5
        // and divides by tanh(5). Tremolo and envelope come afterwards, so they change the
        // loudness and not the amount of distortion.
        if (voice.drive > 0.0) value = std::tanh(value * (1.0 + 8.0 * voice.drive)) / std::tanh(1.0 + 8.0 * voice.drive);
        if (voice.tremoloRate > 0.0) {
            value *= 1.0 - voice.tremoloDepth * 0.5 * (1.0 + std::sin(kTwoPi * voice.tremoloRate * t));
        }
        value *= envelope;
        out[2 * i] += static_cast<float>(value * leftGain);
        out[2 * i + 1] += static_cast<float>(value * rightGain);
    }
}

// Uses only the steady settings of a voice: `from` is its frequency, and `to`, sweep, start,
// attack, hold and decay are not read.
void AddLoop(const RecipeVoice& voice, size_t index, std::vector<float>& out) {
    const size_t frames = out.size() / 2;
    const double seconds = frames / kSampleRate;
    const double frequency = WholeCycles(voice.from, seconds);
    const double tremolo = WholeCycles(voice.tremoloRate, seconds);
    const double vibrato = WholeCycles(voice.vibratoRate, seconds);
    const double leftGain = voice.level * std::sqrt(0.5 * (1.0 - voice.pan));
    const double rightGain = voice.level * std::sqrt(0.5 * (1.0 + voice.pan));
    // Noise: one period of white noise, filtered round the ring twice so the kept
    // pass starts from the state its own end leaves.
    std::vector<double> noise(frames);
    if (voice.wave == Wave::Noise) {
        Noise source(static_cast<uint32_t>(index + 1));
        for (double& value : noise) value = source.Next();
        StateVariableFilter filter;
        for (int pass = 0; pass < 2; ++pass) {
            for (double& value : noise) {
                const double filtered = filter.Process(value, frequency, voice.q, voice.filter);
                // Only the second pass writes back. Storing during the first would filter the
                // noise twice over.
                if (pass == 1) value = filtered;
            }
        }
    }
    double vibratoPhase = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = i / kSampleRate;
        // Whole cycles of the vibrato average out, so the tone's phase closes on itself.
        vibratoPhase += frequency * (1.0 + voice.vibratoDepth * std::sin(kTwoPi * vibrato * t)) / kSampleRate;
        // Without vibrato the phase comes straight from the time, so no rounding error gathers
        // over the loop.
        const double phase = vibrato > 0.0 ? std::fmod(vibratoPhase, 1.0) : std::fmod(frequency * t, 1.0);
        double value = voice.wave == Wave::Noise ? noise[i] : Oscillator(voice.wave, phase, frequency / kSampleRate);
        if (voice.drive > 0.0) value = std::tanh(value * (1.0 + 8.0 * voice.drive)) / std::tanh(1.0 + 8.0 * voice.drive);
        // The cosine puts the start of the loop at full level; with depth 0.5 the factor falls to
        // 0.5 in the middle of each cycle.
        if (tremolo > 0.0) value *= 1.0 - voice.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * tremolo * t));
        out[2 * i] += static_cast<float>(value * leftGain);
        out[2 * i + 1] += static_cast<float>(value * rightGain);
    }
}

}  // namespace

EffectRecipe ReadRecipe(const std::filesystem::path& path) {
    EffectRecipe recipe;
    for (const SourceLine& line : ReadSourceLines(path)) {
        const std::string& keyword = line.words[0];
        if (keyword == "effect" && line.words.size() == 2) {
            recipe.name = line.words[1];
        } else if (keyword == "length" && line.words.size() == 2) {
            recipe.lengthSeconds = ReadNumber(line, "length", line.words[1], 0.01, 30);
        } else if (keyword == "loop" && line.words.size() == 2) {
            recipe.loopBeats = static_cast<int>(ReadNumber(line, "loop", line.words[1], 1, 32));
        } else if (keyword == "gain" && line.words.size() == 2) {
            recipe.gainDb = ReadNumber(line, "gain", line.words[1], -40, 20);
        } else if (keyword == "tone" || keyword == "noise") {
            recipe.voices.push_back(ReadVoice(line));
        } else {
            line.Fail("unknown line \"" + keyword + "\" (effect, length, loop, gain, tone or noise)");
        }
    }
    const std::string file = path.filename().string();
    if (recipe.name.empty()) throw SourceError(file + ": no effect line names the recipe");
    // The two sides are equal when both a length and a loop were given, or neither. This has to
    // wait for the last line, since the lines may come in any order.
    if ((recipe.lengthSeconds > 0.0) == recipe.Loops()) {
        throw SourceError(file + ": give either a length (a one-shot) or loop beats");
    }
    if (recipe.voices.empty()) throw SourceError(file + ": the recipe has no tone or noise lines");
    return recipe;
}

std::vector<float> SynthesizeRecipe(const EffectRecipe& recipe) {
    const size_t frames = recipe.Loops() ? static_cast<size_t>(recipe.loopBeats) * kFramesPerBeat
                                         : static_cast<size_t>(recipe.lengthSeconds * kSampleRate);
    std::vector<float> out(frames * 2, 0.0f);
    for (size_t i = 0; i < recipe.voices.size(); ++i) {
        if (recipe.Loops()) {
            AddLoop(recipe.voices[i], i, out);
        } else {
            AddOneShot(recipe.voices[i], i, out);
        }
    }
    // 20 dB is a factor of 10 and -6 dB about 0.5. It scales the finished mix, so it leaves each
    // voice's drive as it was.
    const float gain = static_cast<float>(std::pow(10.0, recipe.gainDb / 20.0));
    for (float& sample : out) sample *= gain;
    // 5 ms is 240 frames. A loop is left alone, as a fade would put a dip in every repeat.
    if (!recipe.Loops()) FadeOutEnd(out, 0.005);
    return out;
}

}  // namespace soundtrack
