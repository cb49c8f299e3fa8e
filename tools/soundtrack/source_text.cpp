/*
 * Turns a text file into lines of words, and key=value words into checked settings.
 * ReadSourceLines splits the file, ReadSettings maps one line's words, and TakeNumber removes each
 * key it finds. RefuseLeftovers rejects whatever remains, so call it only after every known key
 * has been taken. Faults are thrown as SourceError.
 */
#include "source_text.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace soundtrack {

void SourceLine::Fail(const std::string& problem) const {
    throw SourceError(file + ":" + std::to_string(number) + ": " + problem);
}

std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path.string() + ": cannot be read");
    std::vector<SourceLine> lines;
    std::string text;
    // Blank and comment lines are dropped but still counted, so numbers in messages match the
    // file.
    for (int number = 1; std::getline(in, text); ++number) {
        // Cuts inside a word too: "a=b#c" leaves "a=b". Without a '#', find returns npos and the
        // whole text stays.
        text = text.substr(0, text.find('#'));
        std::istringstream words(text);
        SourceLine line{path.filename().string(), number, {}};
        for (std::string word; words >> word;) line.words.push_back(word);
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::map<std::string, std::string> ReadSettings(const SourceLine& line, size_t skip) {
    std::map<std::string, std::string> settings;
    for (size_t i = skip; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        const size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) line.Fail("expected key=value, found \"" + word + "\"");
        // Splits at the first '=', so "a=b=c" maps a to "b=c".
        if (!settings.emplace(word.substr(0, equals), word.substr(equals + 1)).second) {
            line.Fail("\"" + word.substr(0, equals) + "\" is given twice");
        }
    }
    return settings;
}

double ReadNumber(const SourceLine& line, const std::string& key, const std::string& text, double lowest,
                  double highest) {
    size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod stops at the first character it cannot use: "12ab" gives used 2 of 4. It also accepts
    // "nan", which would pass both range comparisons below.
    if (used == 0 || used != text.size() || !std::isfinite(value)) {
        line.Fail(key + ": \"" + text + "\" is not a number");
    }
    if (value < lowest || value > highest) {
        std::ostringstream range;
        range << key << ": " << value << " is outside " << lowest << " to " << highest;
        line.Fail(range.str());
    }
    return value;
}

double TakeNumber(const SourceLine& line, std::map<std::string, std::string>& settings, const std::string& key,
                  double fallback, double lowest, double highest) {
    const auto found = settings.find(key);
    // The fallback is returned without a range check.
    if (found == settings.end()) return fallback;
    const double value = ReadNumber(line, key, found->second, lowest, highest);
    settings.erase(found);
    return value;
}

void RefuseLeftovers(const SourceLine& line, const std::map<std::string, std::string>& settings) {
    // The map is sorted, so the message names the lowest key, not the first written.
    if (!settings.empty()) line.Fail("unknown setting \"" + settings.begin()->first + "\"");
}

}  // namespace soundtrack
