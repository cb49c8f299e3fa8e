#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundtrack {

// A fault in a score or recipe; the message names the file and line.
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a source file with its comment removed, split at white space.
struct SourceLine {
    std::string file;
    int number = 0;
    std::vector<std::string> words;

    [[noreturn]] void Fail(const std::string& problem) const;
};

// The lines of `path` that hold anything but a comment (`#` to the end of the line).
std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path);

// `key=value` words after the first `skip` words; a word without `=` or a key given
// twice is an error.
std::map<std::string, std::string> ReadSettings(const SourceLine& line, size_t skip);

double ReadNumber(const SourceLine& line, const std::string& key, const std::string& text, double lowest,
                  double highest);

// Pops `key` from `settings` as a number in [lowest, highest], or `fallback` when absent.
double TakeNumber(const SourceLine& line, std::map<std::string, std::string>& settings, const std::string& key,
                  double fallback, double lowest, double highest);

// Every key left in `settings` is one the reader does not know.
void RefuseLeftovers(const SourceLine& line, const std::map<std::string, std::string>& settings);

}  // namespace soundtrack
