// The console save file: any bytes parse without a crash, whatever parses formats and parses
// back to the same values, and the store loading them as its file recovers, saves and loads
// again unchanged.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/preferences_store.h"
#include "fuzz_input.h"
#include "save/console_save_file.h"
#include "save/switch_save_manager.h"
#include "stored_values.h"

namespace {

bool SameData(const SaveData& a, const SaveData& b) {
    if (a.SavedInt != b.SavedInt || a.SavedString != b.SavedString) return false;
    if (a.SavedFloat.size() != b.SavedFloat.size()) return false;
    for (const auto& [key, value] : a.SavedFloat) {
        const auto other = b.SavedFloat.find(key);
        if (other == b.SavedFloat.end() || !fuzz::SameFloat(value, other->second)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ConsoleSaveFile::Parsed parsed = ConsoleSaveFile::Parse(bytes);
    const ConsoleSaveFile::Parsed again = ConsoleSaveFile::Parse(ConsoleSaveFile::Format(parsed.data));
    if (!again.error.empty() || !SameData(parsed.data, again.data)) __builtin_trap();

    static const fuzz::ScratchFolder scratch("fuzz_console_save");
    std::filesystem::create_directories(scratch.path / "SavesDir");
    fuzz::WriteAlone(scratch.path / "SavesDir", "Fwump_Save.sf", bytes);
    engine::PreferencesStore preferences(scratch.path);
    SwitchSaveManager first(scratch.path, preferences);
    first.LoadData();
    first.Save();
    SwitchSaveManager second(scratch.path, preferences);
    second.LoadData();
    if (!SameData(first.data, second.data)) __builtin_trap();
    return 0;
}
