#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/storage/background_writer.h"
#include "save/console_save_file.h"

namespace engine {
class PreferencesStore;
}

// The console build's keyed store: integers, floats and texts held in `data` and written as a
// whole to "SavesDir/Fwump_Save.sf" in the data folder. Reads of keys the file lacks fall back to
// the preferences store, so values kept there before move over on their first read. Writes are
// atomic and keep the previous file as a backup; a file that cannot be read is kept aside and
// the backup loaded instead.
class SwitchSaveManager {
public:
    SwitchSaveManager(const std::filesystem::path& dataFolder, engine::PreferencesStore& preferences,
                      engine::BackgroundWriter& writer = engine::BackgroundWriter::Shared());

    std::string buildTitle = "Fwump_Save";
    std::filesystem::path dataPath;
    bool loadedData = false;
    // Kept for the console platform's set-up; nothing reads it.
    bool initialized = false;
    SaveData data;

    // Hooks for the console platform's mounting of its save storage.
    void Initialize() {}
    void Unmount() {}

    // Replaces `data` with the file's values (or the backup's). Always true.
    bool LoadData();
    // Hands the whole of `data` to the writer; never waits for the disk.
    void Save();

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    float GetFloat(const std::string& key, float defaultValue);
    std::string GetString(const std::string& key, const std::string& defaultValue);
    void SetInt(const std::string& key, std::int32_t setValue) { data.SavedInt[key] = setValue; }
    void SetFloat(const std::string& key, float setValue) { data.SavedFloat[key] = setValue; }
    void SetString(const std::string& key, const std::string& setValue) { data.SavedString[key] = setValue; }
    // Any of the three groups; does not read the file first.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& keyToDel);
    // Leaves a file of three zero counts.
    void DeleteAll();

    std::filesystem::path FilePath() const;
    // A load finds something: the file, its backup, or a write on its way.
    bool IsStored() const;

private:
    void LoadOnce();
    void CreateFolder() const;
    void RecoverFromBackup(const std::string& problem, bool filePresent);

    engine::PreferencesStore& preferences;
    engine::BackgroundWriter& writer;
};
