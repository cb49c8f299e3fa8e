/*
 * Keeps the console's saved values in three in-memory maps, one per type, and stores them together
 * as one file through a background writer. Loading takes the newest source it can use: a write
 * still queued, then the file, then its backup. The getters load on first use and fall back to the
 * preferences store for keys the maps lack. Changes to the maps reach the writer only through a
 * save.
 */
#include "save/switch_save_manager.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/preferences_store.h"

namespace {

using engine::Log;

// Folder and extension are part of the path of existing saves; changing either would make them
// look absent.
constexpr const char* kFolderName = "SavesDir";
constexpr const char* kExtension = ".sf";

}  // namespace

SwitchSaveManager::SwitchSaveManager(const std::filesystem::path& dataFolder, engine::PreferencesStore& preferences,
                                     engine::BackgroundWriter& writer)
    : dataPath(dataFolder / kFolderName), preferences(preferences), writer(writer) {}

std::filesystem::path SwitchSaveManager::FilePath() const { return dataPath / (buildTitle + kExtension); }

// SaveManager takes false as a first launch and stores the current record at once, so a save that
// is still queued or survives only as a backup has to count as stored.
bool SwitchSaveManager::IsStored() const {
    const engine::AtomicFile file(FilePath());
    return writer.Pending(FilePath()) || file.Exists() || file.BackupExists();
}

// A failure is only logged, and the caller carries on.
void SwitchSaveManager::CreateFolder() const {
    std::error_code error;
    std::filesystem::create_directories(dataPath, error);
    if (error) Log::Error("console save: cannot create " + dataPath.string() + ": " + error.message());
}

bool SwitchSaveManager::LoadData() {
    loadedData = true;
    // Emptied first, so that no key from an earlier load outlives this one.
    data = SaveData{};
    Log::Info("Data Loaded");
    CreateFolder();
    const std::filesystem::path path = FilePath();
    writer.ReportNotesOf(path);
    // Queued bytes are newer than the file on disk; reading the file here would bring back older
    // values.
    if (auto pending = writer.Pending(path)) {
        data = ConsoleSaveFile::Parse(*pending).data;
        return true;
    }
    const engine::AtomicFile file(path);
    if (!file.Exists()) {
        if (file.BackupExists()) RecoverFromBackup("is missing", false);
        return true;
    }
    auto bytes = file.Read();
    if (!bytes.IsOk()) {
        RecoverFromBackup("cannot be read (" + bytes.Error() + ")", true);
        return true;
    }
    ConsoleSaveFile::Parsed parsed = ConsoleSaveFile::Parse(bytes.Value());
    // Stored even when the parse failed partway: recovery replaces these entries only if the
    // backup reads without error.
    data = std::move(parsed.data);
    if (!parsed.error.empty()) RecoverFromBackup("is broken: " + parsed.error, true);
    return true;
}

// The unusable file is kept under a second name and never overwritten. Without a usable backup the
// entries read before the problem stay, as the file held them.
void SwitchSaveManager::RecoverFromBackup(const std::string& problem, bool filePresent) {
    const engine::AtomicFile file(FilePath());
    std::string what = "console save: " + FilePath().string() + " " + problem;
    engine::FileUpdate update;
    update.keepFileAside = filePresent;
    auto backup = file.ReadBackup();
    ConsoleSaveFile::Parsed parsed;
    if (backup.IsOk()) parsed = ConsoleSaveFile::Parse(backup.Value());
    // A backup counts only when it parses to the end; entries from a partly readable one are not
    // used.
    if (backup.IsOk() && parsed.error.empty()) {
        data = std::move(parsed.data);
        // Back under its own name, so that a launch that never saves still finds it next time.
        update.contents = backup.Value();
        Log::Warning(what + "; loaded the backup " + file.BackupPath().string());
    } else {
        if (file.BackupExists()) {
            update.moveBackupAside = true;
            what += "; the backup is unusable too (" + (backup.IsOk() ? parsed.error : backup.Error()) + ")";
        } else {
            what += "; there is no backup";
        }
        Log::Error(what + "; keeping the " + std::to_string(data.SavedInt.size() + data.SavedFloat.size() +
                                                             data.SavedString.size()) +
                   " values read before the problem");
    }
    // Without a usable backup no contents were set, so the request carries only the flags for
    // putting files aside.
    writer.Submit(FilePath(), std::move(update));
}

// Formats the whole of the maps now, so later changes do not alter the queued bytes. Entries on
// disk that were never loaded are not merged in.
void SwitchSaveManager::Save() {
    CreateFolder();
    engine::FileUpdate update;
    update.contents = ConsoleSaveFile::Format(data);
    writer.Submit(FilePath(), std::move(update));
    writer.ReportNotesOf(FilePath());
    Log::Info("Saved to " + FilePath().string());
}

void SwitchSaveManager::LoadOnce() {
    if (!loadedData) LoadData();
}

// Looks only among the integers: a key stored as a float is not found here and goes on to the
// preferences, then to the default.
std::int32_t SwitchSaveManager::GetInt(const std::string& key, std::int32_t defaultValue) {
    LoadOnce();
    const auto found = data.SavedInt.find(key);
    return found != data.SavedInt.end() ? found->second : preferences.GetInt(key, defaultValue);
}

float SwitchSaveManager::GetFloat(const std::string& key, float defaultValue) {
    LoadOnce();
    const auto found = data.SavedFloat.find(key);
    return found != data.SavedFloat.end() ? found->second : preferences.GetFloat(key, defaultValue);
}

std::string SwitchSaveManager::GetString(const std::string& key, const std::string& defaultValue) {
    LoadOnce();
    const auto found = data.SavedString.find(key);
    return found != data.SavedString.end() ? found->second : preferences.GetString(key, defaultValue);
}

// Does not trigger a load and ignores the preferences, so a getter may still return a stored value
// for a key denied here.
bool SwitchSaveManager::HasKey(const std::string& key) const {
    return data.SavedInt.contains(key) || data.SavedFloat.contains(key) || data.SavedString.contains(key);
}

// Changes memory only; the file keeps the key until the next save.
void SwitchSaveManager::DeleteKey(const std::string& keyToDel) {
    data.SavedInt.erase(keyToDel);
    data.SavedFloat.erase(keyToDel);
    data.SavedString.erase(keyToDel);
}

// Stores an empty file, three zero counts in 12 bytes, instead of removing it, so the next launch
// still finds a save and does not count as a first one.
void SwitchSaveManager::DeleteAll() {
    data = SaveData{};
    Save();
}
