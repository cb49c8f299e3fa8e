#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// What the console save file holds: three groups of keyed values.
struct SaveData {
    std::map<std::string, std::int32_t> SavedInt;
    std::map<std::string, float> SavedFloat;
    std::map<std::string, std::string> SavedString;

    bool operator==(const SaveData&) const = default;
};

// The bytes of the console save file: three little-endian int32 counts (integers, floats, texts),
// then each group's entries as key and value. A text is its byte length as a 7-bit varint (low
// bits first, the top bit set while more bytes follow) and that many bytes of UTF-8. No magic
// number, version or checksum.
class ConsoleSaveFile {
public:
    struct Parsed {
        // The entries read before any error.
        SaveData data;
        // Empty when the whole file was read; else what is wrong and where, for a log line.
        std::string error;
    };

    static std::string Format(const SaveData& data);
    // Never throws and never allocates more than the file's own size.
    static Parsed Parse(std::string_view bytes);
};
