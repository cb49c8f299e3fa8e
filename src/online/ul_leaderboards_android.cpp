/*
 * Answers the game's leaderboard requests from Google Play Games through `port`. Init starts the
 * sign-in; GetScore then takes one of two routes: a filtered leaderboard object for a single user,
 * or a page of scores followed by a second request for their owners' profiles. Both routes end in
 * Answer, which calls the one stored destination, mScoreRetrieved. Init has to run before scores
 * are asked for or sent, because it fills in the board ids they use.
 */
#include "online/ul_leaderboards_android.h"

#include "engine/core/log.h"

// The configuration is kept by reference, so it must outlive this object.
ULLeaderboards_Android::ULLeaderboards_Android(GooglePlayGamesPort* port, const OnlineConfiguration& configuration)
    : port(port), configuration(configuration) {}

void ULLeaderboards_Android::Init(OnInitDelegate onInit, const std::any&) {
    mLeaderboardNames = configuration.googlePlayLeaderboards;
    mOnInit = std::move(onInit);
    // Without a port the board ids and the delegate are stored, but `onInit` is not called.
    if (!port) {
        engine::Log::Info("UL: Google Play Games services are not on this device; no sign-in");
        return;
    }
    port->Activate();
    mDoesHaveFriendsListAccess = false;
    port->Authenticate(guard.Guard([this](bool status) { ProcessAuthentication(status); }));
}

void ULLeaderboards_Android::ProcessAuthentication(bool status) {
    if (!status) engine::Log::Info("UL: Google Play Games sign-in failed");
    if (status && mOnInit) mOnInit();
}

bool ULLeaderboards_Android::IsInitialized() { return port && port->IsAuthenticated(); }

std::string ULLeaderboards_Android::GetMyUserName() { return port ? port->LocalUserName() : std::string(); }

std::string ULLeaderboards_Android::GetMyUserId() { return port ? port->LocalUserId() : std::string(); }

// `count` matters to the page requests alone; a single-user query ignores it. The early returns
// leave the earlier destination in place, so a request turned down at once does not replace one
// whose answer is still awaited.
void ULLeaderboards_Android::GetScore(LeaderboardType lType, RequestType request,
                                      OnScoresRetrievedDelegate scoreRetrieved, int count) {
    if (!port || !IsBoard(lType)) {
        engine::Log::Info("UL: no Google Play leaderboard to ask");
        if (scoreRetrieved) scoreRetrieved(false, {}, "");
        return;
    }
    const std::string& boardId = mLeaderboardNames[static_cast<std::size_t>(lType)];
    switch (request) {
        case RequestType::MyScore:
            LoadUserScore(boardId, GetMyUserId(), true);
            break;
        case RequestType::OrvoScore:
            LoadUserScore(boardId, configuration.maker.googlePlayId, false);
            break;
        case RequestType::ScoreAroundUser:
            LoadPage(boardId, GooglePlayStart::PlayerCentered, count, GooglePlayCollection::Public);
            break;
        case RequestType::TopScores:
            LoadPage(boardId, GooglePlayStart::TopScores, count, GooglePlayCollection::Public);
            break;
        case RequestType::FriendsScores:
            // Nothing is asked without access to the friends list: the answer is at once.
            if (!mDoesHaveFriendsListAccess) {
                if (scoreRetrieved) scoreRetrieved(false, {}, "");
                return;
            }
            LoadPage(boardId, GooglePlayStart::TopScores, count, GooglePlayCollection::Social);
            break;
    }
    mScoreRetrieved = std::move(scoreRetrieved);
}

// The new leaderboard object is kept in a member because LoadScores reports only a bool:
// OnDownloadUserScores reads the scores from the object afterwards. The id, time scope and user
// filter are set before the load starts.
void ULLeaderboards_Android::LoadUserScore(const std::string& boardId, const std::string& userId, bool isMyUser) {
    mUserLeaderboard = port->CreateLeaderboard();
    mUserLeaderboard->SetId(boardId);
    mUserLeaderboard->SetTimeScope(GooglePlayTimeScope::AllTime);
    mUserLeaderboard->SetUserFilter({userId});
    mUserLeaderboard->LoadScores(guard.Guard([this, isMyUser](bool ok) { OnDownloadUserScores(isMyUser, ok); }));
}

void ULLeaderboards_Android::LoadPage(const std::string& boardId, GooglePlayStart start, int count,
                                      GooglePlayCollection collection) {
    port->LoadScores(boardId, start, count, collection, GooglePlayTimeScope::AllTime,
                     guard.Guard([this](const std::vector<GooglePlayScore>& page) { OnDownloadedScores_Android(page); }));
}

// Scores whose owner's profile did not load are left out; the page counts as found all the same.
void ULLeaderboards_Android::OnDownloadedScores_Android(const std::vector<GooglePlayScore>& data) {
    std::vector<std::string> userIds;
    userIds.reserve(data.size());
    for (const GooglePlayScore& score : data) userIds.push_back(score.userId);
    // The records need names, which come from the owners' profiles, hence this second request. The
    // lambda copies `data`, since the caller's reference may be gone when the profiles arrive.
    port->LoadUsers(userIds, guard.Guard([this, data](const std::vector<GooglePlayProfile>& users) {
        std::vector<ScoreData> records;
        for (const GooglePlayScore& score : data) {
            if (const GooglePlayProfile* owner = FindUser(users, score.userId)) {
                records.push_back(CreateScoreData(score, owner->userName));
            }
        }
        // Ten scores with eight loaded profiles answer true with eight records; an empty page
        // answers false.
        Answer(!data.empty(), records);
    }));
}

// The result points into `users`, so it is valid only while that vector lives unchanged; null
// means no profile has the id.
const GooglePlayProfile* ULLeaderboards_Android::FindUser(const std::vector<GooglePlayProfile>& users,
                                                          const std::string& id) {
    for (const GooglePlayProfile& user : users) {
        if (user.id == id) return &user;
    }
    return nullptr;
}

// A user without a score on the board has no first score to read: that answers as not found.
void ULLeaderboards_Android::OnDownloadUserScores(bool isMyUser, bool ok) {
    const bool found = ok && mUserLeaderboard && !mUserLeaderboard->Scores().empty();
    if (!found) {
        Answer(false, {});
        return;
    }
    // This route loads no profiles, so the name is the signed-in user's own or the configured one.
    const std::string name = isMyUser ? GetMyUserName() : configuration.maker.name;
    Answer(true, {CreateScoreData(mUserLeaderboard->Scores().front(), name)});
}

void ULLeaderboards_Android::Answer(bool success, const std::vector<ScoreData>& records) {
    if (mScoreRetrieved) mScoreRetrieved(success, records, "");
}

void ULLeaderboards_Android::UploadScore(LeaderboardType lType, int score) {
    if (!port || !IsBoard(lType)) return;
    port->ReportScore(score, mLeaderboardNames[static_cast<std::size_t>(lType)]);
}

ScoreData ULLeaderboards_Android::CreateScoreData(const std::any& rawData, const std::string& userName) {
    // The cast throws std::bad_any_cast when `rawData` holds another type.
    const auto& score = std::any_cast<const GooglePlayScore&>(rawData);
    // The score keeps only its low 32 bits: 2^32 + 5 becomes 5.
    return {score.rank, userName, static_cast<int32_t>(static_cast<uint32_t>(score.value)),
            score.userId == GetMyUserId()};
}
