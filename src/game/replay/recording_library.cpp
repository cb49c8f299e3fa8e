/*
 * Stores finished rounds as encoded files and finds the stored round a new one has to beat. Keep
 * encodes a round once, writes it to its rotating slot, then asks Best for the current holder and
 * writes the same bytes again unless Beats favours that holder. Best reads a file at most once
 * after each SetDataFolder call and then answers from memory; until a folder is set, both do
 * nothing.
 */
#include "game/replay/recording_library.h"

#include <cstdio>

#include "engine/core/log.h"
#include "game/replay/recording_file.h"

namespace {

// Daily rounds of all dates share one file, so the date must match too, or yesterday's best would
// count for today.
bool SameKind(const RecordingHeader& a, const RecordingHeader& b) {
    return a.mode == b.mode && a.challenge == b.challenge && a.dailyDate == b.dailyDate;
}

}  // namespace

void RecordingLibrary::SetDataFolder(const std::filesystem::path& folder) {
    bests.clear();
    store.reset();
    if (folder.empty()) return;
    store.emplace(folder);
    const engine::Status made = store->CreateDirectory(kFolder);
    if (!made.IsOk()) engine::Log::Error("replays: " + made.Error() + "; rounds are not kept");
}

std::string RecordingLibrary::LastRoundFile(int roundNumber) {
    char name[32];
    // The second modulo keeps negative numbers in range: 23 gives slot 3, and -1 gives 19.
    std::snprintf(name, sizeof name, "%s/round-%02d.fwr", kFolder, ((roundNumber % kLastRounds) + kLastRounds) % kLastRounds);
    return name;
}

std::string RecordingLibrary::BestFile(const RecordingHeader& header) {
    switch (header.mode) {
        case RecordedMode::Survival: return std::string(kFolder) + "/best-survival.fwr";
        case RecordedMode::Daily: return std::string(kFolder) + "/best-daily.fwr";
        case RecordedMode::Challenge: break;
    }
    char name[40];
    std::snprintf(name, sizeof name, "%s/best-challenge-%02d.fwr", kFolder, header.challenge);
    return name;
}

bool RecordingLibrary::Beats(const RoundOutcome& round, const RoundOutcome& kept, RecordedMode mode) {
    if (mode != RecordedMode::Challenge) return round.score > kept.score;
    if (round.won != kept.won) return round.won;
    // Strict comparisons let the kept round win a tie.
    return round.won ? round.time < kept.time : round.time > kept.time;
}

const Recording* RecordingLibrary::Best(const RecordingHeader& current) {
    if (!store) return nullptr;
    const std::string file = BestFile(current);
    // The entry stays empty when the file is missing or fails to decode, so later calls neither
    // read it nor warn again.
    auto [entry, added] = bests.try_emplace(file);
    if (added && store->Exists(file)) {
        const auto bytes = store->ReadAll(file);
        DecodedRecording decoded = bytes.IsOk() ? RecordingFile::Decode(bytes.Value()) : DecodedRecording{};
        if (decoded.recording) {
            entry->second = std::move(decoded.recording);
        } else {
            engine::Log::Warning("replays: " + file + " " + (bytes.IsOk() ? decoded.error : bytes.Error()) +
                                 "; the next round of its mode replaces it");
        }
    }
    const std::optional<Recording>& best = entry->second;
    if (!best || !SameKind(best->header, current) ||
        !RecordingFile::Mismatch(best->header, current.version, current.build, current.levelDigest).empty()) {
        return nullptr;
    }
    // Points into the map: a later Keep may overwrite the recording, and SetDataFolder destroys
    // it.
    return &*best;
}

void RecordingLibrary::Keep(const Recording& round, int roundNumber) {
    if (!store) return;
    const std::vector<std::uint8_t> bytes = RecordingFile::Encode(round);
    Write(LastRoundFile(roundNumber), bytes);
    const Recording* best = Best(round.header);
    if (best && !Beats(round.outcome, best->outcome, round.header.mode)) return;
    const std::string file = BestFile(round.header);
    Write(file, bytes);
    // Replaces the cached entry, since Best will not read the file again.
    bests[file] = round;
}

void RecordingLibrary::Write(const std::string& file, std::span<const std::uint8_t> bytes) {
    const engine::Status written = store->WriteAll(file, bytes);
    if (!written.IsOk()) engine::Log::Error("replays: " + written.Error());
}
