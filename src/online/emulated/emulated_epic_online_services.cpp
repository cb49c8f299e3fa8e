/*
 * Answers Epic Online Services calls from a BoardStore. Work that needs the store goes to Ask as
 * two closures: the first gets the store and captures only copies, the second gets an optional
 * result, empty when there is none, fills this object's caches and calls the completion. The order
 * is initialise, create a platform, then tick it so that answers are delivered. Sign-in runs from
 * EOS_Auth_Login through EOS_Auth_CopyIdToken to EOS_Connect_Login, with EOS_Connect_CreateUser
 * for an account that has no product user yet. Names, friends, mappings and ranks must be queried
 * first; their Get and Copy calls read just the caches.
 */
#include "online/emulated/emulated_epic_online_services.h"

#include <algorithm>
#include <cstdio>

namespace {

// How the service folds an ingested amount into a statistic, and the board a statistic makes.
struct StatRule {
    // Latest is the default, so a statistic that RuleFor doesn't list is simply overwritten by
    // each new amount.
    enum class Fold { Latest, Max, Min } fold = Fold::Latest;
    // Empty when the statistic feeds no board, as with WorstSurvivalScore.
    std::optional<LeaderboardType> board;
};

// Matches the exact statistic name; anything unlisted gets the default rule, Latest with no board.
// A misspelt name is therefore still stored as a statistic but never reaches a board.
StatRule RuleFor(const std::string& stat) {
    if (stat == "TopSurvivalScore") return {StatRule::Fold::Max, LeaderboardType::Survival};
    if (stat == "WorstSurvivalScore") return {StatRule::Fold::Min, std::nullopt};
    for (int challenge = 1; challenge < kLeaderboardCount; ++challenge) {
        // Even the longest int fits: 13 letters, 11 characters of number, 5 letters and the
        // terminator make 30 bytes.
        char name[32];
        // The number is padded to two digits and doubles as the board's enum value: challenge 7
        // gives BestChallenge07Score and board 7. BestChallenge7Score would match nothing.
        std::snprintf(name, sizeof name, "BestChallenge%02dScore", challenge);
        if (stat == name) return {StatRule::Fold::Min, static_cast<LeaderboardType>(challenge)};
    }
    return {};
}

// Combines the held value with a new amount. With 900 held and 750 ingested, Max keeps 900, Min
// gives 750 and Latest gives 750.
double Fold(StatRule::Fold fold, std::optional<double> held, double amount) {
    // The first amount is taken as it is under each rule. Starting from 0 instead would pin a Min
    // statistic at 0 for positive scores.
    if (!held) return amount;
    switch (fold) {
        case StatRule::Fold::Max: return std::max(*held, amount);
        case StatRule::Fold::Min: return std::min(*held, amount);
        case StatRule::Fold::Latest: break;
    }
    return amount;
}

// Converts a store record to the service's form. The holder is identified by product user id, not
// by Epic account id, which is what EOS_Leaderboards_CopyLeaderboardRecordByUserId searches for.
EOS_Leaderboards_LeaderboardRecord RecordOf(const StoredRecord& record) {
    return {record.player.productUserId, static_cast<uint32_t>(record.rank), static_cast<int32_t>(record.value),
            record.player.name};
}

}  // namespace

// The local name is kept for EOS_Auth_Login, which passes it to the store to find, make or rename
// this device's player.
EmulatedEpicOnlineServices::EmulatedEpicOnlineServices(StoreWorker& worker, const ServiceFaults& faults,
                                                       ServiceClock clock, std::string localName)
    : EmulatedService(worker, faults, std::move(clock), kLatency), localName(std::move(localName)) {}

// Reports a failure through AnswerLater instead of calling the completion from inside the refused
// call. Info must be default constructible and have a ResultCode; its other fields keep their
// defaults, so a refusal doesn't echo the user ids that a store answer carries.
template <class Info>
void EmulatedEpicOnlineServices::Refuse(EOS_Callback<Info> completion, EOS_EResult result) {
    // A caller that passed no callback gets no queued answer.
    if (!completion) return;
    AnswerLater([completion = std::move(completion), result] {
        Info info;
        info.ResultCode = result;
        completion(info);
    });
}

// Messages go out at Info level, refusals included, so a level below Info silences them. The
// category is also put in front of the text, as in "LogEOS: platform created ...". Without a
// callback the message is dropped, not kept.
void EmulatedEpicOnlineServices::Log(const std::string& category, const std::string& message) {
    if (logCallback && logLevel >= EOS_ELogLevel::EOS_LOG_Info) logCallback({category, category + ": " + message});
}

// A refused call leaves the flag unset, so the caller can try again with a product name. After
// EOS_Shutdown a new call can succeed as well.
EOS_EResult EmulatedEpicOnlineServices::EOS_Initialize(const EOS_InitializeOptions& options) {
    if (faults.Fails("EOS_Initialize")) return EOS_EResult::EOS_UnexpectedError;
    if (initialized) return EOS_EResult::EOS_AlreadyConfigured;
    if (options.ProductName.empty()) return EOS_EResult::EOS_InvalidParameters;
    initialized = true;
    return EOS_EResult::EOS_Success;
}

// One level serves all categories; the category argument is ignored.
EOS_EResult EmulatedEpicOnlineServices::EOS_Logging_SetLogLevel(EOS_ELogCategory, EOS_ELogLevel level) {
    logLevel = level;
    return EOS_EResult::EOS_Success;
}

// Replaces the previous callback; an empty function turns logging off.
EOS_EResult EmulatedEpicOnlineServices::EOS_Logging_SetCallback(std::function<void(const EOS_LogMessage&)> callback) {
    logCallback = std::move(callback);
    return EOS_EResult::EOS_Success;
}

// The client secret is checked by the service at login in the real one; here it is taken as
// given and forgotten with the options.
EOS_HPlatform EmulatedEpicOnlineServices::EOS_Platform_Create(const EOS_Platform_Options& options) {
    // Handle 0 means that no platform was made. Being uninitialised gives no log line, unlike
    // incomplete options below.
    if (!initialized || faults.Fails("EOS_Platform_Create")) return 0;
    if (options.ProductId.empty() || options.SandboxId.empty() || options.DeploymentId.empty() ||
        options.ClientCredentials.ClientId.empty()) {
        Log("LogEOS", "platform options are incomplete: a product, sandbox, deployment and client id are needed");
        return 0;
    }
    // Handles come from a counter and only the newest is held, so a second create takes the place
    // of the first.
    created = nextPlatform++;
    Log("LogEOS", "platform created for product " + options.ProductId + " in sandbox " + options.SandboxId);
    return created;
}

void EmulatedEpicOnlineServices::EOS_Platform_Tick(EOS_HPlatform platform) {
    // Completions depend on this call: the platform has to be ticked regularly, and a handle that
    // isn't live delivers nothing.
    if (Live(platform)) DeliverAnswers();
}

void EmulatedEpicOnlineServices::EOS_Platform_Release(EOS_HPlatform platform) {
    if (Live(platform)) created = 0;
}

// Clears only the initialised flag; the platform handle is given up through EOS_Platform_Release.
EOS_EResult EmulatedEpicOnlineServices::EOS_Shutdown() {
    if (!initialized) return EOS_EResult::EOS_NotConfigured;
    initialized = false;
    return EOS_EResult::EOS_Success;
}

// The account portal signs in the profile of this device; an exchange code or a password needs
// a token, the developer tool an address and a credential name.
void EmulatedEpicOnlineServices::EOS_Auth_Login(EOS_HAuth auth, const EOS_Auth_Credentials& credentials, uint32_t,
                                                EOS_Callback<EOS_Auth_LoginCallbackInfo> completion) {
    using Type = EOS_ELoginCredentialType;
    const bool developer = credentials.Type == Type::EOS_LCT_Developer;
    const bool needsToken = developer || credentials.Type == Type::EOS_LCT_ExchangeCode ||
                            credentials.Type == Type::EOS_LCT_Password;
    if (!Live(auth)) return Refuse(std::move(completion), EOS_EResult::EOS_NotConfigured);
    // Tested before the token, so a developer login with neither an address nor a credential name
    // answers NoConnection, not InvalidCredentials.
    if (developer && credentials.Id.empty()) return Refuse(std::move(completion), EOS_EResult::EOS_NoConnection);
    // The fault is asked for only when the credentials are complete, and looks to the caller just
    // like bad credentials.
    if ((needsToken && credentials.Token.empty()) || faults.Fails("EOS_Auth_Login")) {
        Log("LogEOSAuth", "login refused");
        return Refuse(std::move(completion), EOS_EResult::EOS_InvalidCredentials);
    }
    Ask<StoredPlayer>(
        "EOS_Auth_Login", [name = localName](BoardStore& store) { return store.LocalPlayer(name); },
        [this, completion = std::move(completion)](std::optional<StoredPlayer> player) {
            // Starts as a failure, so an answer without a player needs no branch of its own.
            EOS_Auth_LoginCallbackInfo info{EOS_EResult::EOS_InvalidCredentials, {}};
            if (player) {
                // Room for 20 fixed characters, two dots, a 32-digit account id, up to 20 digits
                // of counter and the terminator: 75 bytes at most.
                char token[96];
                // The counter at the end makes each login's token different, even for the same
                // account.
                std::snprintf(token, sizeof token, "eyJhbGciOiJSUzI1NiJ9.%s.%llu", player->epicAccountId.c_str(),
                              static_cast<unsigned long long>(nextToken++));
                // One token is held per account. A new login replaces it, and EOS_Connect_Login
                // then no longer accepts the earlier one.
                idTokens[player->epicAccountId] = token;
                info = {EOS_EResult::EOS_Success, player->epicAccountId};
                Log("LogEOSAuth", "login succeeded");
            }
            completion(info);
        });
}

// Answers at once, from the tokens that EOS_Auth_Login stored. On NotFound, idToken is left
// untouched.
EOS_EResult EmulatedEpicOnlineServices::EOS_Auth_CopyIdToken(EOS_HAuth auth, const EOS_EpicAccountId& accountId,
                                                             EOS_Auth_IdToken& idToken) {
    const auto token = idTokens.find(accountId);
    if (!Live(auth) || token == idTokens.end() || faults.Fails("EOS_Auth_CopyIdToken")) {
        return EOS_EResult::EOS_NotFound;
    }
    idToken = {accountId, token->second};
    return EOS_EResult::EOS_Success;
}

// A first login finds no product user: the continuance token lets EOS_Connect_CreateUser make it.
void EmulatedEpicOnlineServices::EOS_Connect_Login(EOS_HConnect connect, const std::string& token,
                                                   EOS_EExternalCredentialType,
                                                   EOS_Callback<EOS_Connect_LoginCallbackInfo> completion) {
    // The map is keyed by account, so the token is looked for among the values. It must equal an
    // issued one exactly; the credential type isn't looked at.
    const auto issued = std::ranges::find_if(idTokens, [&](const auto& entry) { return entry.second == token; });
    if (!Live(connect) || issued == idTokens.end() || faults.Fails("EOS_Connect_Login")) {
        return Refuse(std::move(completion), EOS_EResult::EOS_InvalidAuth);
    }
    // Copied out because idTokens may have changed by the time the answer arrives.
    const EOS_EpicAccountId account = issued->first;
    Ask<std::optional<StoredPlayer>>(
        "EOS_Connect_Login", [account](BoardStore& store) { return store.PlayerWithEpicAccount(account); },
        [this, account, completion = std::move(completion)](std::optional<std::optional<StoredPlayer>> found) {
            // The outer optional is empty when the store gave no answer, the inner one when it
            // knows no such account; both keep InvalidAuth.
            EOS_Connect_LoginCallbackInfo info{EOS_EResult::EOS_InvalidAuth, {}, {}};
            if (found && *found && (*found)->productUserId.empty()) {
                // Shares its counter with the id tokens: if login used 5 and nothing came between,
                // this is continuance-6. InvalidUser here is the normal reply to a first login,
                // not the end of sign-in.
                const std::string continuance = "continuance-" + std::to_string(nextToken++);
                continuances[continuance] = account;
                info = {EOS_EResult::EOS_InvalidUser, {}, continuance};
            } else if (found && *found) {
                info = {EOS_EResult::EOS_Success, (*found)->productUserId, {}};
            }
            completion(info);
        });
}

void EmulatedEpicOnlineServices::EOS_Connect_CreateUser(EOS_HConnect connect, const std::string& continuanceToken,
                                                        EOS_Callback<EOS_Connect_CreateUserCallbackInfo> completion) {
    const auto continuance = continuances.find(continuanceToken);
    if (!Live(connect) || continuance == continuances.end()) {
        return Refuse(std::move(completion), EOS_EResult::EOS_InvalidParameters);
    }
    const EOS_EpicAccountId account = continuance->second;
    // A continuance token works once. It is erased before the store is asked, so after a failed
    // creation the caller has to go through EOS_Connect_Login again for a new one. The account is
    // copied first because erasing destroys the entry.
    continuances.erase(continuance);
    Ask<std::string>(
        "EOS_Connect_CreateUser",
        [account](BoardStore& store) {
            const std::optional<StoredPlayer> player = store.PlayerWithEpicAccount(account);
            return player ? store.CreateProductUser(player->id).productUserId : std::string();
        },
        [completion = std::move(completion)](std::optional<std::string> productUser) {
            // No answer and an empty id, which stands for an unknown account, both count as
            // failure.
            const bool made = productUser && !productUser->empty();
            completion({made ? EOS_EResult::EOS_Success : EOS_EResult::EOS_UnexpectedError,
                        made ? *productUser : std::string()});
        });
}

void EmulatedEpicOnlineServices::EOS_Connect_QueryExternalAccountMappings(
    EOS_HConnect connect, const EOS_ProductUserId& localUserId, EOS_EExternalAccountType,
    const std::vector<std::string>& externalAccountIds,
    EOS_Callback<EOS_Connect_QueryExternalAccountMappingsCallbackInfo> completion) {
    if (!Live(connect)) return Refuse(std::move(completion), EOS_EResult::EOS_NotConfigured);
    using Mapping = std::vector<std::pair<std::string, EOS_ProductUserId>>;
    Ask<Mapping>(
        "EOS_Connect_QueryExternalAccountMappings",
        [externalAccountIds](BoardStore& store) {
            Mapping mapped;
            for (const std::string& id : externalAccountIds) {
                const std::optional<StoredPlayer> player = store.PlayerWithEpicAccount(id);
                // Unknown accounts and those without a product user are mapped to an empty id, so
                // the query still succeeds when some ids can't be resolved.
                mapped.emplace_back(id, player ? player->productUserId : std::string());
            }
            return mapped;
        },
        [this, localUserId, completion = std::move(completion)](std::optional<Mapping> mapped) {
            if (mapped) mappings.insert(mapped->begin(), mapped->end());
            completion({mapped ? EOS_EResult::EOS_Success : EOS_EResult::EOS_NoConnection, localUserId});
        });
}

// Reads only what earlier queries cached. An empty result can mean that the account was never
// queried or that it had no product user.
EOS_ProductUserId EmulatedEpicOnlineServices::EOS_Connect_GetExternalAccountMapping(EOS_HConnect,
                                                                                    const EOS_ProductUserId&,
                                                                                    EOS_EExternalAccountType,
                                                                                    const std::string& externalAccountId) {
    const auto mapped = mappings.find(externalAccountId);
    return mapped == mappings.end() ? EOS_ProductUserId() : mapped->second;
}

void EmulatedEpicOnlineServices::EOS_UserInfo_QueryUserInfo(EOS_HUserInfo userInfo, const EOS_EpicAccountId& localUserId,
                                                            const EOS_EpicAccountId& targetUserId,
                                                            EOS_Callback<EOS_UserInfo_QueryUserInfoCallbackInfo> completion) {
    if (!Live(userInfo)) return Refuse(std::move(completion), EOS_EResult::EOS_NotConfigured);
    Ask<std::string>(
        "EOS_UserInfo_QueryUserInfo",
        [targetUserId](BoardStore& store) {
            const std::optional<StoredPlayer> player = store.PlayerWithEpicAccount(targetUserId);
            // Throwing keeps an unknown account from being cached under an empty name; the caller
            // gets NotFound.
            if (!player) throw StoreError("no Epic account " + targetUserId, false);
            return player->name;
        },
        [this, localUserId, targetUserId, completion = std::move(completion)](std::optional<std::string> name) {
            if (name) displayNames[targetUserId] = *name;
            completion({name ? EOS_EResult::EOS_Success : EOS_EResult::EOS_NotFound, localUserId, targetUserId});
        });
}

// Gives nothing until EOS_UserInfo_QueryUserInfo has succeeded for the target; the local user
// isn't considered.
std::optional<EOS_UserInfo> EmulatedEpicOnlineServices::EOS_UserInfo_CopyUserInfo(EOS_HUserInfo,
                                                                                  const EOS_EpicAccountId&,
                                                                                  const EOS_EpicAccountId& targetUserId) {
    const auto known = displayNames.find(targetUserId);
    if (known == displayNames.end()) return std::nullopt;
    return EOS_UserInfo{targetUserId, known->second};
}

void EmulatedEpicOnlineServices::EOS_Friends_QueryFriends(EOS_HFriends friends, const EOS_EpicAccountId& localUserId,
                                                          EOS_Callback<EOS_Friends_QueryFriendsCallbackInfo> completion) {
    if (!Live(friends)) return Refuse(std::move(completion), EOS_EResult::EOS_NotConfigured);
    Ask<std::vector<EOS_EpicAccountId>>(
        "EOS_Friends_QueryFriends",
        [localUserId](BoardStore& store) {
            std::vector<EOS_EpicAccountId> accounts;
            // An unknown local account yields an empty list and Success, not an error.
            if (const std::optional<StoredPlayer> me = store.PlayerWithEpicAccount(localUserId)) {
                for (const StoredPlayer& other : store.FriendsOf(me->id)) accounts.push_back(other.epicAccountId);
            }
            return accounts;
        },
        [this, localUserId, completion = std::move(completion)](std::optional<std::vector<EOS_EpicAccountId>> accounts) {
            // The whole list is replaced, so indexes obtained before a new query may point at
            // other friends afterwards.
            if (accounts) friendLists[localUserId] = std::move(*accounts);
            completion({accounts ? EOS_EResult::EOS_Success : EOS_EResult::EOS_NoConnection, localUserId});
        });
}

// Returns 0 both for a player without friends and for one whose friends were never queried.
int32_t EmulatedEpicOnlineServices::EOS_Friends_GetFriendsCount(EOS_HFriends, const EOS_EpicAccountId& localUserId) {
    const auto list = friendLists.find(localUserId);
    return list == friendLists.end() ? 0 : static_cast<int32_t>(list->second.size());
}

EOS_EpicAccountId EmulatedEpicOnlineServices::EOS_Friends_GetFriendAtIndex(EOS_HFriends,
                                                                           const EOS_EpicAccountId& localUserId,
                                                                           int32_t index) {
    const auto list = friendLists.find(localUserId);
    // The sign is checked before the index is converted to an unsigned type below. With three
    // friends, 0 to 2 are valid; anything else gives an empty id.
    if (list == friendLists.end() || index < 0 || index >= static_cast<int32_t>(list->second.size())) return {};
    return list->second[static_cast<std::size_t>(index)];
}

void EmulatedEpicOnlineServices::EOS_Stats_IngestStat(EOS_HStats stats, const EOS_ProductUserId& localUserId,
                                                      const EOS_ProductUserId& targetUserId,
                                                      const std::vector<EOS_Stats_IngestData>& data,
                                                      EOS_Callback<EOS_Stats_IngestStatCompleteCallbackInfo> completion) {
    if (!Live(stats)) return Refuse(std::move(completion), EOS_EResult::EOS_NotConfigured);
    Ask<bool>(
        "EOS_Stats_IngestStat",
        [targetUserId, data](BoardStore& store) {
            const std::optional<StoredPlayer> player = store.PlayerWithProductUser(targetUserId);
            if (!player) return false;
            // Entries are applied in order, and each reads what the one before it stored. With
            // TopSurvivalScore held at 900, a batch of 750 and then 1200 stores 900 first and 1200
            // next.
            for (const EOS_Stats_IngestData& stat : data) {
                const StatRule rule = RuleFor(stat.StatName);
                const double value = Fold(rule.fold, store.Stat(player->id, stat.StatName), stat.IngestAmount);
                store.SetStat(player->id, stat.StatName, value);
                // The board gets the folded value, not the ingested amount, with any fraction cut
                // off. Sending an unchanged best again does no harm, since KeepScore::Best
                // replaces only with a better score.
                if (rule.board) store.Submit(*rule.board, player->id, static_cast<int64_t>(value), KeepScore::Best);
            }
            return true;
        },
        [localUserId, targetUserId, completion = std::move(completion)](std::optional<bool> taken) {
            if (!completion) return;
            // No answer from the store is NoConnection; false means that the target product user
            // doesn't exist.
            const EOS_EResult result = !taken ? EOS_EResult::EOS_NoConnection
                                       : *taken ? EOS_EResult::EOS_Success
                                                : EOS_EResult::EOS_InvalidUser;
            completion({result, localUserId, targetUserId});
        });
}

void EmulatedEpicOnlineServices::EOS_Leaderboards_QueryLeaderboardRanks(
    EOS_HLeaderboards leaderboards, const std::string& leaderboardId, const EOS_ProductUserId&,
    EOS_Callback<EOS_Leaderboards_OnQueryLeaderboardRanksCompleteCallbackInfo> completion) {
    if (!Live(leaderboards)) return Refuse(std::move(completion), EOS_EResult::EOS_NotConfigured);
    using Records = std::optional<std::vector<StoredRecord>>;
    // Two layers of optional tell a store that didn't answer (NoConnection) from an unknown board
    // name (NotFound). A known board without records is a Success with a count of 0.
    Ask<Records>(
        "EOS_Leaderboards_QueryLeaderboardRanks",
        [leaderboardId](BoardStore& store) -> Records {
            const std::optional<LeaderboardType> board = store.BoardNamed(leaderboardId);
            if (!board) return std::nullopt;
            return store.Ranks(*board, 1, kMostRecords);
        },
        [this, leaderboardId, completion = std::move(completion)](std::optional<Records> found) {
            EOS_EResult result = EOS_EResult::EOS_NoConnection;
            if (found && !*found) result = EOS_EResult::EOS_NotFound;
            if (found && *found) {
                // Cleared only on success, so a failed query leaves the previous records readable.
                // The one list serves whichever board was queried last: copy the records out
                // before querying another.
                ranks.clear();
                std::ranges::transform(**found, std::back_inserter(ranks), RecordOf);
                result = EOS_EResult::EOS_Success;
            }
            completion({result, leaderboardId});
        });
}

uint32_t EmulatedEpicOnlineServices::EOS_Leaderboards_GetLeaderboardRecordCount(EOS_HLeaderboards) {
    return static_cast<uint32_t>(ranks.size());
}

EOS_EResult EmulatedEpicOnlineServices::EOS_Leaderboards_CopyLeaderboardRecordByIndex(
    EOS_HLeaderboards, uint32_t index, EOS_Leaderboards_LeaderboardRecord& record) {
    // The index counts from 0 while ranks count from 1, so index 0 holds the board's best record.
    // On NotFound, record is left as it was.
    if (index >= ranks.size()) return EOS_EResult::EOS_NotFound;
    record = ranks[index];
    return EOS_EResult::EOS_Success;
}

EOS_EResult EmulatedEpicOnlineServices::EOS_Leaderboards_CopyLeaderboardRecordByUserId(
    EOS_HLeaderboards, const EOS_ProductUserId& userId, EOS_Leaderboards_LeaderboardRecord& record) {
    // Searches only the records fetched by the last query, so a player ranked below kMostRecords
    // isn't found even though the store holds their score.
    const auto found = std::ranges::find(ranks, userId, &EOS_Leaderboards_LeaderboardRecord::UserId);
    if (found == ranks.end()) return EOS_EResult::EOS_NotFound;
    record = *found;
    return EOS_EResult::EOS_Success;
}
