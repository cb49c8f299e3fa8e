#include "save/save_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"
#include "game/game_context.h"

namespace {

using engine::KeyCode;
using engine::Log;
using engine::TaggedValueStore;

constexpr const char* kSaveFile = "fwump.kv";
constexpr const char* kCustomControlsKey = "customControls";
constexpr const char* kFwumpButtonKey = "turnLeftCustom";
constexpr const char* kFwumpButtonAxisKey = "turnLeftCustomAxis";
// What a missing binding loads as: the custom binding reads this key code as "no key bound".
constexpr KeyCode kUnboundKey = KeyCode::Joystick8Button19;

// One stored field of the record with its tag in the save file.
struct TaggedField {
    const char* tag;
    const char* name;
    std::variant<std::int32_t SavedData::*, float SavedData::*> field;
};

#define FWUMP_TAGGED_FIELD(type, name, initial, tag) TaggedField{tag, #name, &SavedData::name},
#define FWUMP_UNTAGGED_FIELD(type, name, initial)

// In tag order, which is the order of load and save.
const TaggedField kTaggedFields[] = {FWUMP_SAVED_DATA_FIELDS(FWUMP_TAGGED_FIELD, FWUMP_UNTAGGED_FIELD)};

#undef FWUMP_TAGGED_FIELD
#undef FWUMP_UNTAGGED_FIELD

bool IsBadTag(TaggedValueStore& store, const std::string& tag) {
    const auto& badTags = store.BadTags(kSaveFile);
    return std::ranges::find(badTags, tag) != badTags.end();
}

template <typename T>
std::optional<T> FindValue(TaggedValueStore& store, const char* tag) {
    if constexpr (std::is_same_v<T, float>) {
        return store.FindFloat(kSaveFile, tag);
    } else {
        return store.FindInt(kSaveFile, tag);
    }
}

// A missing tag keeps the field as it is; so does one that is there but unreadable, and that is logged.
void LoadTaggedField(TaggedValueStore& store, const TaggedField& row, SavedData& save) {
    std::visit(
        [&]<typename T>(T SavedData::*field) {
            if (std::optional<T> value = FindValue<T>(store, row.tag)) {
                save.*field = *value;
            } else if (store.HasTag(kSaveFile, row.tag) || IsBadTag(store, row.tag)) {
                Log::Warning(std::string("saved data: ") + row.tag + " (" + row.name + ") in " + kSaveFile +
                             " cannot be read; it keeps its default");
            }
        },
        row.field);
}

// The record's challenge times, also kept as an array for the menus.
void CopyBestTimes(SavedData& save) {
    for (int challenge = 1; challenge <= kChallengeCount; ++challenge) {
        save.bestChallengeTimes[static_cast<std::size_t>(challenge - 1)] = *save.ChallengeBestTime(challenge);
    }
}

// The custom binding, from the preferences store or the console save file.
template <class Store>
void LoadBinding(Store& store, SavedData& save) {
    save.customControls = store.GetInt(kCustomControlsKey, 0);
    std::string keyName = store.GetString(kFwumpButtonKey, std::string(engine::KeyCodeName(kUnboundKey)));
    auto key = engine::ParseKeyCode(keyName);
    if (!key) {
        Log::Warning(std::string("saved data: preference ") + kFwumpButtonKey + " \"" + keyName +
                     "\" names no key; the fwump key is left empty");
    }
    save.fwumpButton = key.value_or(KeyCode::None);
    save.fwumpButtonAxis = store.GetString(kFwumpButtonAxisKey, "");
}

template <class Store>
void SaveBinding(Store& store, const SavedData& save) {
    store.SetInt(kCustomControlsKey, save.customControls);
    store.SetString(kFwumpButtonKey, std::string(engine::KeyCodeName(save.fwumpButton)));
    store.SetString(kFwumpButtonAxisKey, save.fwumpButtonAxis);
}

void SaveTaggedField(TaggedValueStore& store, const TaggedField& row, const SavedData& save) {
    if (auto integer = std::get_if<std::int32_t SavedData::*>(&row.field)) {
        store.SetInt(kSaveFile, row.tag, save.**integer);
    } else {
        store.SetFloat(kSaveFile, row.tag, save.*std::get<float SavedData::*>(row.field));
    }
}

}  // namespace

void SaveManager::SetDataFolder(const std::filesystem::path& folder, SaveStores stores) {
    preferences.emplace(folder);
    store.reset();
    consoleFile.reset();
    fixedRecord.reset();
    if (stores == SaveStores::ConsoleFile) {
        consoleFile.emplace(folder, *preferences);
    } else {
        store.emplace(folder);
    }
    loaded = false;
}

void SaveManager::UseRecord(const SavedData& record) {
    store.reset();
    consoleFile.reset();
    preferences.reset();
    fixedRecord = record;
    loaded = false;
}

bool SaveManager::HasStores() {
    if ((store || consoleFile) && preferences) return true;
    if (fixedRecord) return false;
    Log::Error("saved data: no data folder was set, nothing is loaded or saved");
    return false;
}

void SaveManager::LoadData() {
    if (fixedRecord) {
        game.save = *fixedRecord;
        loaded = true;
        return;
    }
    if (!HasStores()) return;
    if (consoleFile) {
        LoadConsoleFile();
        return;
    }
    loaded = true;
    // First launch: the record as it is now becomes the stored one; the preferences are not read.
    if (!store->FileExists(kSaveFile)) {
        SaveData();
        return;
    }
    store->Load(kSaveFile);
    SavedData& save = game.save;
    for (const auto& row : kTaggedFields) LoadTaggedField(*store, row, save);
    CopyBestTimes(save);
    LoadPreferences();
}

void SaveManager::LoadPreferences() {
    preferences->Load();
    LoadBinding(*preferences, game.save);
}

// Every value lives in the one file: the tagged fields under their tags, the binding under its
// preference keys. As with the tagged values, a first launch stores the defaults at once.
void SaveManager::LoadConsoleFile() {
    loaded = true;
    if (!consoleFile->IsStored()) {
        SaveData();
        return;
    }
    consoleFile->LoadData();
    SavedData& save = game.save;
    for (const auto& row : kTaggedFields) {
        std::visit(
            [&]<typename T>(T SavedData::*field) {
                if constexpr (std::is_same_v<T, float>) {
                    save.*field = consoleFile->GetFloat(row.tag, save.*field);
                } else {
                    save.*field = consoleFile->GetInt(row.tag, save.*field);
                }
            },
            row.field);
    }
    CopyBestTimes(save);
    LoadBinding(*consoleFile, save);
}

void SaveManager::SaveData() {
    if (!HasStores()) return;
    if (consoleFile) {
        SaveConsoleFile();
        return;
    }
    for (const auto& row : kTaggedFields) SaveTaggedField(*store, row, game.save);
    store->Save(kSaveFile);
    SavePreferences();
}

void SaveManager::SavePreferences() {
    SaveBinding(*preferences, game.save);
    preferences->Save();
}

void SaveManager::SaveConsoleFile() {
    const SavedData& save = game.save;
    for (const auto& row : kTaggedFields) {
        std::visit(
            [&]<typename T>(T SavedData::*field) {
                if constexpr (std::is_same_v<T, float>) {
                    consoleFile->SetFloat(row.tag, save.*field);
                } else {
                    consoleFile->SetInt(row.tag, save.*field);
                }
            },
            row.field);
    }
    SaveBinding(*consoleFile, save);
    consoleFile->Save();
}

void SaveManager::ClearData() {
    if (!HasStores()) return;
    if (consoleFile) {
        consoleFile->DeleteAll();
        return;
    }
    if (!store->FileExists(kSaveFile)) return;
    engine::Status status = store->DeleteFile(kSaveFile);
    if (!status.IsOk()) Log::Error("saved data: " + status.Error());
}

void SaveManager::SaveOnQuit() {
    if (loaded) SaveData();
}
