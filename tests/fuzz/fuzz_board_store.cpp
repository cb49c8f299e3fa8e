// The board store on any file: it opens what SQLite can read, sets anything else aside, and every
// query the services make answers without a crash, whatever the tables hold.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "online/emulated/board_store.h"

namespace {

void Query(BoardStore& store) {
    const StoredPlayer local = store.LocalPlayer("fuzz");
    for (int board = 0; board < kLeaderboardCount; ++board) {
        const auto type = static_cast<LeaderboardType>(board);
        store.RecordOf(type, local.id);
        store.Ranks(type, 1, 20);
        store.RecordCount(type);
        store.Submit(type, local.id, 500, KeepScore::Best);
    }
    store.FriendsOf(local.id);
    store.BoardWithGooglePlayId("CgkIuLv4n8sNEAIQAA");
    store.Stat(local.id, "TopSurvivalScore");
    store.Unlock(local.id, "achievement_01");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    static const fuzz::ScratchFolder folder("fuzz_board_store");
    const std::filesystem::path file = folder.path / "online.db";
    std::filesystem::remove_all(folder.path);
    std::filesystem::create_directories(folder.path);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<std::string> notes;
    try {
        const std::unique_ptr<BoardStore> store = BoardStore::Open(file, notes);
        Query(*store);
    } catch (const StoreError&) {
        // A damaged page found by a later query fails that query; the services answer it as failed.
    }
    return 0;
}
