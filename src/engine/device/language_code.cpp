/*
 * Reduces a locale name to a language with an optional region. The encoding and modifier are cut
 * off first, the rest is split at "-" or "_", and the later parts are searched for a region, with
 * a Chinese script as the fallback. FromParts joins its two strings and takes the same path.
 */
#include "engine/device/language_code.h"

#include <cctype>
#include <vector>

namespace engine {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "zh_CN.UTF-8@mod" -> "zh_CN": the encoding and modifier say nothing about the language.
std::string_view WithoutEncoding(std::string_view locale) {
    // With neither character present this is npos, and substr then keeps the whole text.
    size_t end = locale.find_first_of(".@");
    return locale.substr(0, end);
}

// The parts are views into the given text, which must outlive them. "zh-" gives only "zh", while
// "-CN" gives an empty first part.
std::vector<std::string_view> Subtags(std::string_view locale) {
    std::vector<std::string_view> parts;
    while (!locale.empty()) {
        size_t separator = locale.find_first_of("-_");
        parts.push_back(locale.substr(0, separator));
        if (separator == std::string_view::npos) break;
        locale.remove_prefix(separator + 1);
    }
    return parts;
}

// Accepts two characters starting with a letter ("DE") or three starting with a digit ("419").
bool IsRegion(std::string_view subtag) {
    if (subtag.size() == 2) return std::isalpha(static_cast<unsigned char>(subtag[0])) != 0;
    return subtag.size() == 3 && std::isdigit(static_cast<unsigned char>(subtag[0])) != 0;
}

std::string RegionOfScript(std::string_view script) {
    std::string lower = Lower(script);
    if (lower == "hans") return "CN";
    if (lower == "hant") return "TW";
    return "";
}

}  // namespace

std::string LanguageCode::FromLocale(std::string_view locale) {
    auto parts = Subtags(WithoutEncoding(locale));
    if (parts.empty() || parts[0].empty() || parts[0] == "C" || parts[0] == "POSIX") return "";
    std::string language = Lower(parts[0]);
    std::string region;
    std::string scriptRegion;
    // The first region ends the search and beats a script: "zh-Hant-HK" notes TW, then finds HK
    // and gives "zh_HK".
    for (size_t i = 1; i < parts.size() && region.empty(); ++i) {
        if (IsRegion(parts[i])) region = Upper(parts[i]);
        else if (parts[i].size() == 4 && scriptRegion.empty()) scriptRegion = RegionOfScript(parts[i]);
    }
    if (region.empty() && language == "zh") region = scriptRegion;
    return region.empty() ? language : language + "_" + region;
}

std::string LanguageCode::FromParts(std::string_view language, std::string_view country) {
    // The language may itself be a full locale, so "zh-Hans" without a country still becomes
    // "zh_CN".
    if (country.empty()) return FromLocale(language);
    std::string joined(language);
    joined += '_';
    joined += country;
    return FromLocale(joined);
}

}  // namespace engine
