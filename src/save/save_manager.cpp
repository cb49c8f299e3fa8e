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

void SaveTaggedField(TaggedValueStore& store, const TaggedField& row, const SavedData& save) {
    if (auto integer = std::get_if<std::int32_t SavedData::*>(&row.field)) {
        store.SetInt(kSaveFile, row.tag, save.**integer);
    } else {
        store.SetFloat(kSaveFile, row.tag, save.*std::get<float SavedData::*>(row.field));
    }
}

}  // namespace

void SaveManager::SetDataFolder(const std::filesystem::path& folder) {
    store.emplace(folder);
    preferences.emplace(folder);
    fixedRecord.reset();
    loaded = false;
}

void SaveManager::UseRecord(const SavedData& record) {
    store.reset();
    preferences.reset();
    fixedRecord = record;
    loaded = false;
}

bool SaveManager::HasStores() {
    if (store && preferences) return true;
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
    loaded = true;
    // First launch: the record as it is now becomes the stored one; the preferences are not read.
    if (!store->FileExists(kSaveFile)) {
        SaveData();
        return;
    }
    store->Load(kSaveFile);
    SavedData& save = game.save;
    for (const auto& row : kTaggedFields) LoadTaggedField(*store, row, save);
    for (int challenge = 1; challenge <= kChallengeCount; ++challenge) {
        save.bestChallengeTimes[static_cast<std::size_t>(challenge - 1)] = *save.ChallengeBestTime(challenge);
    }
    LoadPreferences();
}

void SaveManager::LoadPreferences() {
    SavedData& save = game.save;
    preferences->Load();
    save.customControls = preferences->GetInt(kCustomControlsKey, 0);
    std::string keyName = preferences->GetString(kFwumpButtonKey, std::string(engine::KeyCodeName(kUnboundKey)));
    auto key = engine::ParseKeyCode(keyName);
    if (!key) {
        Log::Warning(std::string("saved data: preference ") + kFwumpButtonKey + " \"" + keyName +
                     "\" names no key; the fwump key is left empty");
    }
    save.fwumpButton = key.value_or(KeyCode::None);
    save.fwumpButtonAxis = preferences->GetString(kFwumpButtonAxisKey, "");
}

void SaveManager::SaveData() {
    if (!HasStores()) return;
    for (const auto& row : kTaggedFields) SaveTaggedField(*store, row, game.save);
    store->Save(kSaveFile);
    SavePreferences();
}

void SaveManager::SavePreferences() {
    const SavedData& save = game.save;
    preferences->SetInt(kCustomControlsKey, save.customControls);
    preferences->SetString(kFwumpButtonKey, std::string(engine::KeyCodeName(save.fwumpButton)));
    preferences->SetString(kFwumpButtonAxisKey, save.fwumpButtonAxis);
    preferences->Save();
}

void SaveManager::ClearData() {
    if (!HasStores() || !store->FileExists(kSaveFile)) return;
    engine::Status status = store->DeleteFile(kSaveFile);
    if (!status.IsOk()) Log::Error("saved data: " + status.Error());
}

void SaveManager::SaveOnQuit() {
    if (loaded) SaveData();
}
