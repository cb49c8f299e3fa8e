#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/background_writer.h"
#include "engine/storage/text_token.h"

namespace fuzz {

// Leaves `folder` holding nothing but `fileName` with `contents`: no backup, nothing moved aside,
// and no write of an earlier input still on its way.
inline void WriteAlone(const std::filesystem::path& folder, const std::string& fileName, const std::string& contents) {
    engine::BackgroundWriter::Shared().WaitForPendingWrites();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    std::ofstream(folder / fileName, std::ios::binary) << contents;
}

// The names a stored file's lines start with, as the stores read them ("name type value").
inline std::set<std::string> StoredNames(std::string_view contents) {
    std::set<std::string> names;
    while (!contents.empty()) {
        const std::string_view line = contents.substr(0, contents.find('\n'));
        contents.remove_prefix(std::min(contents.size(), line.size() + 1));
        if (auto name = engine::TextToken::Unescape(line.substr(0, line.find(' ')))) names.insert(*name);
    }
    return names;
}

// Floats are stored to read back bit for bit; any NaN counts as every other.
inline bool SameFloat(std::optional<float> a, std::optional<float> b) {
    if (!a || !b) return a.has_value() == b.has_value();
    if (*a != *a && *b != *b) return true;
    return std::bit_cast<uint32_t>(*a) == std::bit_cast<uint32_t>(*b);
}

}  // namespace fuzz
