#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace soundtrack {

enum class Wave { Sine, Triangle, Square, Saw, Bell, Noise };
enum class NoiseFilter { Lowpass, Bandpass, Highpass };

// One sound of an effect: a tone or filtered noise, its pitch (or filter) sweep and
// its envelope. Times in seconds, frequencies in hertz.
struct RecipeVoice {
    Wave wave = Wave::Sine;
    NoiseFilter filter = NoiseFilter::Lowpass;
    double from = 440.0;   // start frequency (the filter's for noise)
    double to = 440.0;     // end of the sweep
    double sweep = 0.0;    // seconds the sweep takes; 0: the voice's whole length
    double q = 0.7;        // noise filter resonance
    double start = 0.0;
    double attack = 0.005;
    double hold = 0.0;
    double decay = 0.2;    // time to fall by 60 dB after the hold
    double level = 0.5;
    double pan = 0.0;      // -1 left .. 1 right
    double tremoloRate = 0.0;
    double tremoloDepth = 0.0;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  // fraction of the frequency
    double drive = 0.0;         // soft saturation, 0 clean .. 1 crunchy
};

struct EffectRecipe {
    std::string name;
    double lengthSeconds = 0.0;  // one-shots
    int loopBeats = 0;           // loops: whole beats of the game's beat
    double gainDb = 0.0;
    std::vector<RecipeVoice> voices;

    bool Loops() const { return loopBeats > 0; }
};

// Reads a recipe (format in data/sound/README.md); throws SourceError naming the
// file, line and fault.
EffectRecipe ReadRecipe(const std::filesystem::path& path);

// Synthesizes the recipe into interleaved 48 kHz stereo. A loop is exactly its beats
// long and periodic: its tones complete whole cycles and its noise is filtered as a ring.
std::vector<float> SynthesizeRecipe(const EffectRecipe& recipe);

}  // namespace soundtrack
