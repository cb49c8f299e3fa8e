#include "engine/storage/base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64, HasOneSpellingPerByteString) {
    for (std::size_t size = 0; size < 7; ++size) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(250 + i));
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes) << size;
    }
    // Left-over bits set, padding in the middle, a character outside the alphabet.
    for (const char* text : {"AB==", "AAB=", "AA==AAAA", "AA-A", "A==="}) EXPECT_FALSE(DecodeBase64(text)) << text;
}

}  // namespace
}  // namespace engine
