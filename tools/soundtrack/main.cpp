// Renders one clip of the soundtrack from its text source: a score (.score) through
// FluidSynth and a General MIDI SoundFont, or an effect recipe (.sfx) through our own
// synthesis. Run by the build once per clip.
//
//   fwump_soundtrack SOURCE OUTPUT.wav --soundfont FILE.sf2
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "clip_output.h"
#include "effect_recipe.h"
#include "score.h"
#include "score_renderer.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: fwump_soundtrack SOURCE.score|SOURCE.sfx OUTPUT.wav --soundfont FILE.sf2\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || std::string(argv[3]) != "--soundfont") return Usage();
    const std::filesystem::path source = argv[1];
    const std::filesystem::path output = argv[2];
    try {
        if (source.extension() == ".score") {
            const soundtrack::Score score = soundtrack::ReadScore(source);
            soundtrack::WriteClipFile(score.name, soundtrack::RenderScore(score, argv[4]), output);
        } else if (source.extension() == ".sfx") {
            const soundtrack::EffectRecipe recipe = soundtrack::ReadRecipe(source);
            soundtrack::WriteClipFile(recipe.name, soundtrack::SynthesizeRecipe(recipe), output);
        } else {
            std::fprintf(stderr, "fwump_soundtrack: %s is neither a .score nor a .sfx file\n", source.c_str());
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "fwump_soundtrack: %s\n", error.what());
        return 1;
    }
    return 0;
}
