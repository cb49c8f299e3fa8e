// The tagged-value store loading any bytes as its file: it must load, recover or start empty,
// and whatever it loaded must save and load again unchanged.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/storage/tagged_value_store.h"
#include "fuzz_input.h"
#include "stored_values.h"

namespace {

constexpr const char* kFile = "fwump.kv";

struct Value {
    std::optional<std::int32_t> integer;
    std::optional<float> real;
};

Value Read(engine::TaggedValueStore& store, const std::string& tag) {
    return {store.FindInt(kFile, tag), store.FindFloat(kFile, tag)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    static const fuzz::ScratchFolder scratch("fuzz_tagged_value_store");
    const std::filesystem::path& folder = scratch.path;
    const std::string contents(reinterpret_cast<const char*>(data), size);
    fuzz::WriteAlone(folder, kFile, contents);

    engine::TaggedValueStore first(folder);
    first.Load(kFile);
    const bool saved = first.Save(kFile).IsOk();
    engine::TaggedValueStore second(folder);
    second.Load(kFile);
    if (!saved) return 0;
    for (const std::string& tag : fuzz::StoredNames(contents)) {
        const Value before = Read(first, tag);
        const Value after = Read(second, tag);
        if (before.integer != after.integer || !fuzz::SameFloat(before.real, after.real)) __builtin_trap();
    }
    return 0;
}
