#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// The input read as a stream of answers: numbers, flags and texts taken in turn; once it runs
// out every read gives zero or empty, so a harness always ends.
class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) : data(data), left(size) {}

    bool Empty() const { return left == 0; }

    uint8_t Byte() {
        if (left == 0) return 0;
        --left;
        return *data++;
    }
    bool Flag() { return (Byte() & 1) != 0; }

    template <class Number>
    Number Read() {
        Number value{};
        const size_t taken = left < sizeof value ? left : sizeof value;
        std::memcpy(&value, data, taken);
        data += taken;
        left -= taken;
        return value;
    }

    // Up to 40 bytes: the length comes first.
    std::string Text() {
        std::string text(Byte() % 41, '\0');
        for (char& c : text) c = static_cast<char>(Byte());
        return text;
    }

private:
    const uint8_t* data;
    size_t left;
};
