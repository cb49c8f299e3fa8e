#include "save/save_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/state_records.h"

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

// One field of the record with its tag in the save file. The tags are the stored format:
// they never change meaning.
struct TaggedField {
    const char* tag;
    const char* name;
    std::variant<std::int32_t*, float*> field;
    // The field's value when the program starts.
    std::variant<std::int32_t, float> launchValue;
};

template <typename T>
TaggedField MakeTaggedField(const char* tag, const char* name, T* field) {
    return {tag, name, field, *field};
}

#define FWUMP_TAGGED_FIELD(tag, field) MakeTaggedField(tag, #field, &SaveManager::field)

// Built before main, while the record still holds its initial values, so the launch
// values come from the header alone. In tag order, which is the order of load and save.
const std::vector<TaggedField> kTaggedFields = {
    FWUMP_TAGGED_FIELD("dat01", tutorial),
    FWUMP_TAGGED_FIELD("dat02", currentChar),
    FWUMP_TAGGED_FIELD("dat03", holdStartFor15),
    FWUMP_TAGGED_FIELD("dat04", currentChallenge),
    FWUMP_TAGGED_FIELD("dat10", language),
    FWUMP_TAGGED_FIELD("dat11", soundVolume),
    FWUMP_TAGGED_FIELD("dat12", musicVolume),
    FWUMP_TAGGED_FIELD("dat13", vibrate),
    FWUMP_TAGGED_FIELD("dat14", fullscreen),
    FWUMP_TAGGED_FIELD("dat15", res),
    FWUMP_TAGGED_FIELD("dat16", vSync),
    FWUMP_TAGGED_FIELD("dat17", choice),
    FWUMP_TAGGED_FIELD("dat20", timesOpened),
    FWUMP_TAGGED_FIELD("dat21", roundsPlayed),
    FWUMP_TAGGED_FIELD("dat22", furthestDistanceTravelled),
    FWUMP_TAGGED_FIELD("dat23", totalDistanceTravelled),
    FWUMP_TAGGED_FIELD("dat24", lastRoundTravelled),
    FWUMP_TAGGED_FIELD("dat25", currentPoints),
    FWUMP_TAGGED_FIELD("dat26", totalPoints),
    FWUMP_TAGGED_FIELD("dat27", closeCalls),
    FWUMP_TAGGED_FIELD("dat28", killedByWall),
    FWUMP_TAGGED_FIELD("dat29", killedByRearBarrier),
    FWUMP_TAGGED_FIELD("dat30", killedByEnemy_01),
    FWUMP_TAGGED_FIELD("dat31", killedByEnemy_02),
    FWUMP_TAGGED_FIELD("dat32", killedByEnemy_03),
    FWUMP_TAGGED_FIELD("dat33", totalTimeFwumping),
    FWUMP_TAGGED_FIELD("dat34", totalFwumps),
    FWUMP_TAGGED_FIELD("dat35", enemiesDestroyed),
    FWUMP_TAGGED_FIELD("dat36", powerupsSmashed),
    FWUMP_TAGGED_FIELD("dat58", extraPlayersUnlocked),
    FWUMP_TAGGED_FIELD("dat59", allUnlocked),
    FWUMP_TAGGED_FIELD("dat60", currentPlayer),
    FWUMP_TAGGED_FIELD("dat61", player_01),
    FWUMP_TAGGED_FIELD("dat62", player_02),
    FWUMP_TAGGED_FIELD("dat63", player_03),
    FWUMP_TAGGED_FIELD("dat64", player_04),
    FWUMP_TAGGED_FIELD("dat65", player_05),
    FWUMP_TAGGED_FIELD("dat66", player_06),
    FWUMP_TAGGED_FIELD("dat67", player_07),
    FWUMP_TAGGED_FIELD("dat68", player_08),
    FWUMP_TAGGED_FIELD("dat69", player_09),
    FWUMP_TAGGED_FIELD("dat70", player_10),
    FWUMP_TAGGED_FIELD("dat71", player_11),
    FWUMP_TAGGED_FIELD("dat72", player_12),
    FWUMP_TAGGED_FIELD("dat73", player_13),
    FWUMP_TAGGED_FIELD("dat74", player_14),
    FWUMP_TAGGED_FIELD("dat75", player_15),
    FWUMP_TAGGED_FIELD("dat76", player_16),
    FWUMP_TAGGED_FIELD("dat77", player_17),
    FWUMP_TAGGED_FIELD("dat78", player_18),
    FWUMP_TAGGED_FIELD("dat79", player_19),
    FWUMP_TAGGED_FIELD("dat80", player_20),
    FWUMP_TAGGED_FIELD("dat101", challenge_01_bestTime),
    FWUMP_TAGGED_FIELD("dat102", challenge_02_bestTime),
    FWUMP_TAGGED_FIELD("dat103", challenge_03_bestTime),
    FWUMP_TAGGED_FIELD("dat104", challenge_04_bestTime),
    FWUMP_TAGGED_FIELD("dat105", challenge_05_bestTime),
    FWUMP_TAGGED_FIELD("dat106", challenge_06_bestTime),
    FWUMP_TAGGED_FIELD("dat107", challenge_07_bestTime),
    FWUMP_TAGGED_FIELD("dat108", challenge_08_bestTime),
    FWUMP_TAGGED_FIELD("dat109", challenge_09_bestTime),
    FWUMP_TAGGED_FIELD("dat110", challenge_10_bestTime),
    FWUMP_TAGGED_FIELD("dat111", challenge_11_bestTime),
    FWUMP_TAGGED_FIELD("dat112", challenge_12_bestTime),
    FWUMP_TAGGED_FIELD("dat113", challenge_13_bestTime),
    FWUMP_TAGGED_FIELD("dat114", challenge_14_bestTime),
    FWUMP_TAGGED_FIELD("dat115", challenge_15_bestTime),
    FWUMP_TAGGED_FIELD("dat116", challenge_16_bestTime),
    FWUMP_TAGGED_FIELD("dat117", challenge_17_bestTime),
    FWUMP_TAGGED_FIELD("dat118", challenge_18_bestTime),
    FWUMP_TAGGED_FIELD("dat119", challenge_19_bestTime),
    FWUMP_TAGGED_FIELD("dat120", challenge_20_bestTime),
    FWUMP_TAGGED_FIELD("dat201", achievement_01),
    FWUMP_TAGGED_FIELD("dat202", achievement_02),
    FWUMP_TAGGED_FIELD("dat203", achievement_03),
    FWUMP_TAGGED_FIELD("dat204", achievement_04),
    FWUMP_TAGGED_FIELD("dat205", achievement_05),
    FWUMP_TAGGED_FIELD("dat206", achievement_06),
    FWUMP_TAGGED_FIELD("dat207", achievement_07),
    FWUMP_TAGGED_FIELD("dat208", achievement_08),
    FWUMP_TAGGED_FIELD("dat209", achievement_09),
    FWUMP_TAGGED_FIELD("dat210", achievement_10),
    FWUMP_TAGGED_FIELD("dat211", achievement_11),
    FWUMP_TAGGED_FIELD("dat212", achievement_12),
    FWUMP_TAGGED_FIELD("dat213", achievement_13),
    FWUMP_TAGGED_FIELD("dat214", achievement_14),
    FWUMP_TAGGED_FIELD("dat215", achievement_15),
    FWUMP_TAGGED_FIELD("dat216", achievement_16),
    FWUMP_TAGGED_FIELD("dat217", achievement_17),
    FWUMP_TAGGED_FIELD("dat218", achievement_18),
    FWUMP_TAGGED_FIELD("dat219", achievement_19),
    FWUMP_TAGGED_FIELD("dat220", achievement_20),
};

#undef FWUMP_TAGGED_FIELD

// The stored best time behind each `bestChallengeTimes` entry.
const std::array<float*, 12> kChallengeBestTimes = {
    &SaveManager::challenge_01_bestTime, &SaveManager::challenge_02_bestTime, &SaveManager::challenge_03_bestTime,
    &SaveManager::challenge_04_bestTime, &SaveManager::challenge_05_bestTime, &SaveManager::challenge_06_bestTime,
    &SaveManager::challenge_07_bestTime, &SaveManager::challenge_08_bestTime, &SaveManager::challenge_09_bestTime,
    &SaveManager::challenge_10_bestTime, &SaveManager::challenge_11_bestTime, &SaveManager::challenge_12_bestTime
};

// The fields without a tag, as they are when the program starts.
struct UntaggedFields {
    int resolutionCustom;
    int customControls;
    KeyCode fwumpButton;
    std::string fwumpButtonAxis;
    std::array<float, 12> bestChallengeTimes;
};

const UntaggedFields kUntaggedLaunchValues = {SaveManager::resolutionCustom, SaveManager::customControls,
                                              SaveManager::fwumpButton, SaveManager::fwumpButtonAxis,
                                              SaveManager::bestChallengeTimes};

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
void LoadTaggedField(TaggedValueStore& store, const TaggedField& row) {
    std::visit(
        [&](auto* field) {
            auto value = FindValue<std::remove_pointer_t<decltype(field)>>(store, row.tag);
            if (value) {
                *field = *value;
            } else if (store.HasTag(kSaveFile, row.tag) || IsBadTag(store, row.tag)) {
                Log::Warning(std::string("saved data: ") + row.tag + " (" + row.name + ") in " + kSaveFile +
                             " cannot be read; it keeps its default");
            }
        },
        row.field);
}

void SaveTaggedField(TaggedValueStore& store, const TaggedField& row) {
    if (auto integer = std::get_if<std::int32_t*>(&row.field)) {
        store.SetInt(kSaveFile, row.tag, **integer);
    } else {
        store.SetFloat(kSaveFile, row.tag, *std::get<float*>(row.field));
    }
}

void ResetTaggedField(const TaggedField& row) {
    std::visit([&](auto* field) { *field = std::get<std::remove_pointer_t<decltype(field)>>(row.launchValue); },
               row.field);
}

const bool savedDataRegistered = (engine::StateRecords::Register("SaveManager", SaveManager::RecordJson), true);

}  // namespace

void SaveManager::SetDataFolder(const std::filesystem::path& folder) {
    store.emplace(folder);
    preferences.emplace(folder);
    loaded = false;
}

bool SaveManager::HasStores() {
    if (store && preferences) return true;
    Log::Error("saved data: no data folder was set, nothing is loaded or saved");
    return false;
}

void SaveManager::LoadData() {
    if (!HasStores()) return;
    loaded = true;
    // First launch: the record as it is now becomes the stored one; the preferences are not read.
    if (!store->FileExists(kSaveFile)) {
        SaveData();
        return;
    }
    store->Load(kSaveFile);
    for (const auto& row : kTaggedFields) LoadTaggedField(*store, row);
    for (std::size_t index = 0; index < bestChallengeTimes.size(); ++index) {
        bestChallengeTimes[index] = *kChallengeBestTimes[index];
    }
    LoadPreferences();
}

void SaveManager::LoadPreferences() {
    preferences->Load();
    customControls = preferences->GetInt(kCustomControlsKey, 0);
    std::string keyName = preferences->GetString(kFwumpButtonKey, std::string(engine::KeyCodeName(kUnboundKey)));
    auto key = engine::ParseKeyCode(keyName);
    if (!key) {
        Log::Warning(std::string("saved data: preference ") + kFwumpButtonKey + " \"" + keyName +
                     "\" names no key; the fwump key is left empty");
    }
    fwumpButton = key.value_or(KeyCode::None);
    fwumpButtonAxis = preferences->GetString(kFwumpButtonAxisKey, "");
}

void SaveManager::SaveData() {
    if (!HasStores()) return;
    for (const auto& row : kTaggedFields) SaveTaggedField(*store, row);
    store->Save(kSaveFile);
    SavePreferences();
}

void SaveManager::SavePreferences() {
    preferences->SetInt(kCustomControlsKey, customControls);
    preferences->SetString(kFwumpButtonKey, std::string(engine::KeyCodeName(fwumpButton)));
    preferences->SetString(kFwumpButtonAxisKey, fwumpButtonAxis);
    preferences->Save();
}

void SaveManager::ClearData() {
    if (!HasStores() || !store->FileExists(kSaveFile)) return;
    engine::Status status = store->DeleteFile(kSaveFile);
    if (!status.IsOk()) Log::Error("saved data: " + status.Error());
}

float* SaveManager::ChallengeBestTime(int challenge) {
    const bool known = challenge >= 1 && challenge <= static_cast<int>(kChallengeBestTimes.size());
    return known ? kChallengeBestTimes[static_cast<std::size_t>(challenge - 1)] : nullptr;
}

float SaveManager::GetBestScore(int gameMode) {
    if (gameMode == 0) return furthestDistanceTravelled;
    if (gameMode >= 1 && gameMode <= static_cast<int>(bestChallengeTimes.size())) {
        return bestChallengeTimes[static_cast<std::size_t>(gameMode - 1)];
    }
    Log::Error("GetBestScore: no game mode " + std::to_string(gameMode) + " (0 is survival, 1 to 12 the challenges)");
    return 0;
}

void SaveManager::SaveOnQuit() {
    if (loaded) SaveData();
}

void SaveManager::ResetRecord() {
    for (const auto& row : kTaggedFields) ResetTaggedField(row);
    resolutionCustom = kUntaggedLaunchValues.resolutionCustom;
    customControls = kUntaggedLaunchValues.customControls;
    fwumpButton = kUntaggedLaunchValues.fwumpButton;
    fwumpButtonAxis = kUntaggedLaunchValues.fwumpButtonAxis;
    bestChallengeTimes = kUntaggedLaunchValues.bestChallengeTimes;
    loaded = false;
}

nlohmann::json SaveManager::RecordJson() {
    nlohmann::json record = nlohmann::json::object();
    for (const auto& row : kTaggedFields) {
        std::visit([&](auto* field) { record[row.name] = *field; }, row.field);
    }
    record["resolutionCustom"] = resolutionCustom;
    record["customControls"] = customControls;
    record["fwumpButton"] = std::string(engine::KeyCodeName(fwumpButton));
    record["fwumpButtonAxis"] = fwumpButtonAxis;
    record["bestChallengeTimes"] = bestChallengeTimes;
    return record;
}
