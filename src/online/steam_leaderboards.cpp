/*
 * Runs the Steam leaderboard calls through three call results, one each for lookup, upload and
 * download. Init builds them and starts a lookup chain in which each answer for a found board
 * leads to the next request. Downloads asked for during a lookup go to a coroutine that waits and
 * asks again. Answers return through the On methods, which update the handles and flags and pass
 * results to the functions given to SetCallbacks. Init has to run before a download or upload,
 * since both dereference the call results.
 */
#include "online/steam_leaderboards.h"

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "online/steam_manager.h"

bool SteamLeaderboards::SteamStarted() { return SteamManager::Initialized(game()); }

// Dereferences the manager's port, which is null on a device without a Steam client, so Steam must
// have started before this is called.
SteamworksPort& SteamLeaderboards::Port() { return *SteamManager::Instance(game()).Port(); }

void SteamLeaderboards::Init() {
    SteamworksPort& port = Port();
    // The handlers capture this. The call results are members, so they go with the component, and
    // their destructors cancel what is still pending.
    m_callResultFindLeaderboard = std::make_unique<SteamCallResult<LeaderboardFindResult_t>>(
        port, [this](const LeaderboardFindResult_t& result, bool io) { OnFindLeaderboard(result, io); });
    m_callResultUploadScore = std::make_unique<SteamCallResult<LeaderboardScoreUploaded_t>>(
        port, [this](const LeaderboardScoreUploaded_t& result, bool io) { OnScoreUploaded(result, io); });
    m_callResultDownloadedEntries = std::make_unique<SteamCallResult<LeaderboardScoresDownloaded_t>>(
        port, [this](const LeaderboardScoresDownloaded_t& result, bool io) { OnLeaderboardDownloadedEntries(result, io); });
    FindLeaderboards();
}

// The first board not found yet; each answer asks for the next.
void SteamLeaderboards::FindLeaderboards() {
    // The handle array doubles as the progress marker: with boards 0 to 2 found, the first zero is
    // at index 3, so board 3 is asked for next. No zero left ends the chain.
    const auto next = std::ranges::find(m_LeaderboardHandles, SteamLeaderboard_t{0});
    if (next == m_LeaderboardHandles.end()) return;
    const auto board = static_cast<std::size_t>(next - m_LeaderboardHandles.begin());
    const SteamAPICall_t call = Port().FindOrCreateLeaderboard(k_LeaderboardNames[board], k_ELeaderboardSortMethodDescending,
                                                               k_ELeaderboardDisplayTypeTimeSeconds);
    if (call == k_uAPICallInvalid) return;
    m_callResultFindLeaderboard->Set(call);
    m_bLoading = true;
}

// A board not found, or an I/O failure, ends the lookup for the rest of the run.
void SteamLeaderboards::OnFindLeaderboard(const LeaderboardFindResult_t& pCallback, bool bIOFailure) {
    // FindLeaderboards sets this again when it asks for another board, so code polling once a
    // frame sees one unbroken busy spell across the chain.
    m_bLoading = false;
    if (bIOFailure) {
        // No method of this class clears the flag, so GetCurrentState reports the I/O failure from
        // here on.
        m_bIOFailure = true;
        return;
    }
    if (!pCallback.m_bLeaderboardFound) {
        engine::Log::Warning("Could not find Leaderboard, was it named correctly?");
        return;
    }
    const std::string name = Port().GetLeaderboardName(pCallback.m_hSteamLeaderboard);
    // The handle is filed under the name Steam reports, not the index last asked for. The
    // string_view makes the search compare characters instead of pointers.
    const auto named = std::ranges::find(k_LeaderboardNames, std::string_view(name));
    if (named != k_LeaderboardNames.end()) {
        m_LeaderboardHandles[static_cast<std::size_t>(named - k_LeaderboardNames.begin())] = pCallback.m_hSteamLeaderboard;
    }
    FindLeaderboards();
}

// A past I/O failure outranks a call under way, and a pending upload does not count as busy.
EResult SteamLeaderboards::GetCurrentState() {
    if (!SteamStarted()) return k_EResultFail;
    if (m_bIOFailure) return k_EResultIOFailure;
    if (m_bLoading || m_bDownloading) return k_EResultBusy;
    return k_EResultOK;
}

// Gives 0 both for a number out of range and for a board not found yet, so callers need only one
// test.
SteamLeaderboard_t SteamLeaderboards::HandleOf(int board) const {
    const bool known = board >= 0 && board < k_nNumLeaderboards;
    return known ? m_LeaderboardHandles[static_cast<std::size_t>(board)] : 0;
}

// True means the request was made; the entries come later through the download callback. False
// during the lookup still leads to a download once the lookup ends.
bool SteamLeaderboards::GetLeaderboard(int board, ELeaderboardDataRequest requesttype, int startOffset, int endOffset) {
    if (!SteamStarted()) return false;
    if (m_bLoading) {
        StartRoutine(RetryGetLeaderboard(board, requesttype));
        return false;
    }
    // Shared with GetLeaderboardForUser, so a newer download of either kind cancels the one still
    // pending.
    m_callResultDownloadedEntries->Set(Port().DownloadLeaderboardEntries(HandleOf(board), requesttype, startOffset, endOffset));
    m_bDownloading = true;
    return true;
}

bool SteamLeaderboards::GetLeaderboardForUser(int board, CSteamID steamID) {
    if (!SteamStarted()) return false;
    if (m_bLoading) {
        StartRoutine(RetryGetLeaderboardUser(board, steamID));
        return false;
    }
    m_callResultDownloadedEntries->Set(Port().DownloadLeaderboardEntriesForUsers(HandleOf(board), {steamID}));
    m_bDownloading = true;
    return true;
}

// The retried download asks for offsets -1 and -1, whatever the first call asked.
engine::Routine SteamLeaderboards::RetryGetLeaderboard(int board, ELeaderboardDataRequest requesttype) {
    while (m_bLoading) co_await engine::NextFrame();
    // The lookup has ended by now, so this call goes on to the download instead of starting
    // another routine.
    GetLeaderboard(board, requesttype, -1, -1);
}

engine::Routine SteamLeaderboards::RetryGetLeaderboardUser(int board, CSteamID steamID) {
    while (m_bLoading) co_await engine::NextFrame();
    GetLeaderboardForUser(board, steamID);
}

// The new score replaces the stored one whether or not it is better.
void SteamLeaderboards::UploadScore(int leaderboard, int score) {
    const SteamLeaderboard_t handle = HandleOf(leaderboard);
    // Unlike a download, an upload to a board not found yet is dropped, not retried later.
    if (!SteamStarted() || handle == 0) return;
    m_callResultUploadScore->Set(Port().UploadLeaderboardScore(handle, k_ELeaderboardUploadScoreMethodForceUpdate, score));
}

void SteamLeaderboards::OnLeaderboardDownloadedEntries(const LeaderboardScoresDownloaded_t& pCallback, bool bIOFailure) {
    m_bDownloading = false;
    if (bIOFailure) {
        m_bIOFailure = true;
        return;
    }
    // An answer of 25 entries is cut to 10. A negative count gives an empty vector and a loop that
    // never runs.
    const int count = std::min(pCallback.m_cEntryCount, k_nMaxLeaderboardEntries);
    std::vector<LeaderboardEntry_t> entries(static_cast<std::size_t>(std::max(count, 0)));
    for (int index = 0; index < count; ++index) {
        Port().GetDownloadedLeaderboardEntry(pCallback.m_hSteamLeaderboardEntries, index, entries[static_cast<std::size_t>(index)]);
    }
    if (m_LeaderboardDownloadedCallback) m_LeaderboardDownloadedCallback(entries);
}

void SteamLeaderboards::OnScoreUploaded(const LeaderboardScoreUploaded_t& pCallback, bool) {
    // Listeners hear only of uploads that succeeded and changed the stored score.
    if (!pCallback.m_bSuccess || !pCallback.m_bScoreChanged || !m_ScoreUploadedCallback) return;
    // Turns Steam's handle back into the board index that listeners know.
    const auto board = std::ranges::find(m_LeaderboardHandles, pCallback.m_hSteamLeaderboard);
    if (board != m_LeaderboardHandles.end()) m_ScoreUploadedCallback(static_cast<int>(board - m_LeaderboardHandles.begin()));
}

void SteamLeaderboards::SetCallbacks(DownloadedCallback onLeaderboardDownloaded, UploadedCallback onScoreUploaded) {
    m_LeaderboardDownloadedCallback = std::move(onLeaderboardDownloaded);
    m_ScoreUploadedCallback = std::move(onScoreUploaded);
}
