#pragma once

#include <filesystem>
#include <optional>

#include "engine/storage/preferences_store.h"
#include "engine/storage/tagged_value_store.h"
#include "save/saved_data.h"
#include "save/switch_save_manager.h"

struct GameContext;

// Which files hold the saved data: the tagged values in "fwump.kv" with the custom binding in the
// preferences store, or everything in the console save file.
enum class SaveStores { TaggedValues, ConsoleFile };

// Loads and stores the saved data of one game (its SavedData record) in the data folder.
class SaveManager {
public:
    explicit SaveManager(GameContext& game) : game(game) {}
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // Where the stores live; the app calls this at start-up, before anything loads or saves.
    void SetDataFolder(const std::filesystem::path& folder, SaveStores stores = SaveStores::TaggedValues);
    // Instead of a data folder: loading gives this record and nothing is stored (a replayed round
    // plays from the saved data it was recorded with and leaves the player's own alone).
    void UseRecord(const SavedData& record);

    void LoadData();
    void SaveData();
    // Deletes the stored file; the record in memory keeps its values.
    void ClearData();

    // The app calls this when it quits or its window is closed, so that what the last round
    // earned is not lost. Saves only once the record was loaded: before that the record holds
    // defaults that would bury the stored progress.
    void SaveOnQuit();

private:
    bool HasStores();
    void LoadPreferences();
    void SavePreferences();
    void LoadConsoleFile();
    void SaveConsoleFile();

    GameContext& game;
    std::optional<engine::TaggedValueStore> store;
    std::optional<engine::PreferencesStore> preferences;
    // In place of `store` on the console, where the binding lives in the same file.
    std::optional<SwitchSaveManager> consoleFile;
    std::optional<SavedData> fixedRecord;
    bool loaded = false;
};
