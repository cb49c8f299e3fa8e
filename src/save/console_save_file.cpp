/*
 * Converts save data to a compact binary form and back. Three 32-bit counts come first, for
 * integers, floats and texts, then the entries of each group in that order, key before value. No
 * tag marks a group or an entry, so Format and Parse must agree on the order exactly. Parsing runs
 * through one Reader, whose first error stops all further reading and is returned along with the
 * entries read before it.
 */
#include "save/console_save_file.h"

#include <bit>
#include <cstddef>
#include <optional>

namespace {

// The largest length a 7-bit varint of five bytes may carry: a text is at most that long.
constexpr std::uint64_t kLongestText = 0x7FFFFFFF;
// Five groups of 7 bits hold 35 bits, enough for the 31 that the longest text needs.
constexpr int kMostLengthBytes = 5;

// Low byte first, whatever the machine's own order: 258 is written as 02 01 00 00.
void PutInt32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutText(std::string& out, const std::string& text) {
    std::uint64_t length = text.size();
    // Seven bits a byte, lowest first, the top bit saying that more follow: 300 becomes AC 02. An
    // empty text is a single 0 byte.
    while (length >= 0x80) {
        out += static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    out += static_cast<char>(length);
    out += text;
}

// Length of the UTF-8 sequence that starts with `lead`, 0 for a byte no sequence starts with.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 are left out, as they could only start overlong forms; leads above F4 would pass
    // U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = SequenceLength(lead);
        // Checked before the continuation bytes are read, so a sequence cut off at the end is
        // refused and not read past.
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t next = 1; next < length; ++next) {
            if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return false;
        }
        const auto second = length > 1 ? static_cast<unsigned char>(text[at + 1]) : 0x80;
        // Some leads narrow the second byte: E0 and F0 refuse low ones, which would be overlong,
        // ED refuses surrogates, and F4 refuses anything past U+10FFFF.
        if (lead == 0xE0 && second < 0xA0) return false;
        if (lead == 0xED && second > 0x9F) return false;
        if (lead == 0xF0 && second < 0x90) return false;
        if (lead == 0xF4 && second > 0x8F) return false;
        at += length;
    }
    return true;
}

// Reads the file front to back; the first problem stops it and is kept in `error`.
class Reader {
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    bool Failed() const { return !error.empty(); }
    const std::string& Error() const { return error; }
    std::size_t Left() const { return bytes.size() - at; }

    std::optional<std::uint32_t> Int32(const std::string& what) {
        if (!Need(4, what)) return std::nullopt;
        std::uint32_t value = 0;
        // Widened before the shift, so a top byte of 0x80 or more does not overflow a signed int.
        for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{Byte()} << shift;
        return value;
    }

    std::optional<std::string> Text(const std::string& what) {
        const std::size_t start = at;
        const auto length = Length(what);
        if (!length) return std::nullopt;
        // Tested before the cut, because substr would silently return a shorter text.
        if (*length > Left()) return Fail(what + " at byte " + std::to_string(start) + " is " +
                                          std::to_string(*length) + " bytes long, but only " +
                                          std::to_string(Left()) + " bytes follow");
        std::string text(bytes.substr(at, *length));
        if (!IsUtf8(text)) return Fail(what + " at byte " + std::to_string(start) + " is not UTF-8 text");
        at += *length;
        return text;
    }

    // Returns nullopt so that a caller can report and leave in one statement. Later problems are
    // dropped, as they may only follow from the first.
    std::nullopt_t Fail(std::string problem) {
        if (error.empty()) error = std::move(problem);
        return std::nullopt;
    }

private:
    bool Need(std::size_t count, const std::string& what) {
        if (Left() >= count) return true;
        Fail("the file ends inside " + what + " at byte " + std::to_string(at) + " (" + std::to_string(count) +
             " bytes needed, " + std::to_string(Left()) + " left)");
        return false;
    }

    // Does no bounds check of its own: call Need first.
    unsigned char Byte() { return static_cast<unsigned char>(bytes[at++]); }

    std::optional<std::uint64_t> Length(const std::string& what) {
        std::uint64_t length = 0;
        for (int index = 0; index < kMostLengthBytes; ++index) {
            if (!Need(1, "the length of " + what)) return std::nullopt;
            const unsigned char part = Byte();
            // The fifth byte is shifted by 28 and can reach bit 34, hence the 64-bit total, which
            // lets the limit below see an oversized length.
            length |= std::uint64_t{part & 0x7Fu} << (7 * index);
            if ((part & 0x80) != 0) continue;
            if (length > kLongestText) return Fail("the length of " + what + " is negative");
            return length;
        }
        return Fail("the length of " + what + " runs past five bytes");
    }

    std::string_view bytes;
    std::size_t at = 0;
    std::string error;
};

struct Counts {
    std::int32_t integers = 0;
    std::int32_t floats = 0;
    std::int32_t texts = 0;
};

std::optional<Counts> ReadCounts(Reader& reader) {
    Counts counts;
    // The same order as Format writes the counts in.
    for (auto [field, name] : {std::pair{&Counts::integers, "integer"}, std::pair{&Counts::floats, "float"},
                               std::pair{&Counts::texts, "text"}}) {
        const auto raw = reader.Int32(std::string("the ") + name + " count");
        if (!raw) return std::nullopt;
        counts.*field = std::bit_cast<std::int32_t>(*raw);
        if (counts.*field < 0) return reader.Fail(std::string("the ") + name + " count is negative (" +
                                                  std::to_string(counts.*field) + ")");
    }
    return counts;
}

// Counts from 1 for the error messages: index 0 is "integer entry 1".
std::string EntryName(const char* group, std::int32_t index) {
    return std::string(group) + " entry " + std::to_string(index + 1);
}

// Reads `count` entries of one group; a key met twice keeps the last value.
template <class Value, class ReadValue>
void ReadGroup(Reader& reader, std::int32_t count, const char* group, std::map<std::string, Value>& into,
               ReadValue readValue) {
    // Nothing is reserved from `count`, so a huge one merely fails at the first missing entry. An
    // error in an earlier group skips this one altogether.
    for (std::int32_t index = 0; index < count && !reader.Failed(); ++index) {
        const std::string entry = EntryName(group, index);
        auto key = reader.Text("the key of " + entry);
        if (!key) return;
        std::optional<Value> value = readValue(reader, "the value of " + entry);
        if (!value) return;
        into[std::move(*key)] = std::move(*value);
    }
}

}  // namespace

std::string ConsoleSaveFile::Format(const SaveData& data) {
    std::string out;
    PutInt32(out, static_cast<std::uint32_t>(data.SavedInt.size()));
    PutInt32(out, static_cast<std::uint32_t>(data.SavedFloat.size()));
    PutInt32(out, static_cast<std::uint32_t>(data.SavedString.size()));
    for (const auto& [key, value] : data.SavedInt) {
        PutText(out, key);
        // Keeps the bit pattern, so negative numbers come back unchanged from Parse.
        PutInt32(out, std::bit_cast<std::uint32_t>(value));
    }
    for (const auto& [key, value] : data.SavedFloat) {
        PutText(out, key);
        // The float's raw bits, not its decimal text, so no rounding takes place.
        PutInt32(out, std::bit_cast<std::uint32_t>(value));
    }
    for (const auto& [key, value] : data.SavedString) {
        PutText(out, key);
        PutText(out, value);
    }
    return out;
}

ConsoleSaveFile::Parsed ConsoleSaveFile::Parse(std::string_view bytes) {
    Parsed parsed;
    Reader reader(bytes);
    if (const auto counts = ReadCounts(reader)) {
        ReadGroup(reader, counts->integers, "integer", parsed.data.SavedInt,
                  [](Reader& in, const std::string& what) -> std::optional<std::int32_t> {
                      if (auto raw = in.Int32(what)) return std::bit_cast<std::int32_t>(*raw);
                      return std::nullopt;
                  });
        ReadGroup(reader, counts->floats, "float", parsed.data.SavedFloat,
                  [](Reader& in, const std::string& what) -> std::optional<float> {
                      if (auto raw = in.Int32(what)) return std::bit_cast<float>(*raw);
                      return std::nullopt;
                  });
        ReadGroup(reader, counts->texts, "text", parsed.data.SavedString,
                  [](Reader& in, const std::string& what) { return in.Text(what); });
    }
    // Bytes left over mean that the counts and the content disagree, so they are an error even
    // though every entry was read.
    if (!reader.Failed() && reader.Left() > 0) {
        reader.Fail(std::to_string(reader.Left()) + " bytes follow the last entry");
    }
    // Empty when all went well; otherwise `data` may be partly filled, so check this first.
    parsed.error = reader.Error();
    return parsed;
}
