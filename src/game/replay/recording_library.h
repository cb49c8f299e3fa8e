#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/storage/binary_file_store.h"
#include "game/replay/recording.h"

// The recordings kept in the data folder, under "replays/": the last 20 rounds, each in the slot
// of its round number, and the best round of each mode (survival, each challenge, and the daily
// track of the latest day played). Files are replaced whole, atomically and with a backup, by
// the shared background writer, like the saved data.
class RecordingLibrary {
public:
    static constexpr int kLastRounds = 20;
    static constexpr const char* kFolder = "replays";

    // Without a folder nothing is kept (a replayed round keeps nothing).
    void SetDataFolder(const std::filesystem::path& folder);

    // Keeps a round that has ended: as round `roundNumber` of the last ones, and as its mode's best
    // when it beats the one kept or none is kept that this build can play.
    void Keep(const Recording& round, int roundNumber);
    // The best round kept for the mode of `current` (the same day on the daily track), if this
    // build and level data can play it.
    const Recording* Best(const RecordingHeader& current);

    static std::string LastRoundFile(int roundNumber);
    static std::string BestFile(const RecordingHeader& header);
    // A survival round goes further, a challenge is won, or won faster; unfinished challenges
    // compare by how long they lasted.
    static bool Beats(const RoundOutcome& round, const RoundOutcome& kept, RecordedMode mode);

private:
    void Write(const std::string& file, std::span<const std::uint8_t> bytes);

    std::optional<engine::BinaryFileStore> store;
    // Bests as read or kept, by file; none where the file is missing or unusable.
    std::map<std::string, std::optional<Recording>> bests;
};
