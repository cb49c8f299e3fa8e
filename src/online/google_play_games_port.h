#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/platform_callbacks.h"
#include "online/social_platform.h"

// What the Google Play back end reaches of Google Play Games services, and nothing more: the
// operations its description lists, in the shapes the platform plugin gives them. Callbacks
// run on the frame thread, from the platform's callback dispatch.

// A score as the platform delivers it.
struct GooglePlayScore {
    std::string userId;
    int32_t rank = 0;
    int64_t value = 0;
};

// A user profile as the platform delivers it.
struct GooglePlayProfile {
    std::string id;
    std::string userName;
};

enum class GooglePlayStart { TopScores, PlayerCentered };
enum class GooglePlayCollection { Public, Social };
// The game only ever asks for all-time scores.
enum class GooglePlayTimeScope { AllTime };

// A leaderboard object: a query for the scores of a few users on one board.
class GooglePlayLeaderboard {
public:
    virtual ~GooglePlayLeaderboard() = default;
    virtual void SetId(const std::string& boardId) = 0;
    virtual void SetTimeScope(GooglePlayTimeScope scope) = 0;
    virtual void SetUserFilter(const std::vector<std::string>& userIds) = 0;
    // Afterwards Scores() holds the filtered users' scores.
    virtual void LoadScores(std::function<void(bool ok)> completed) = 0;
    virtual const std::vector<GooglePlayScore>& Scores() const = 0;
};

class GooglePlayGamesPort : public SocialPlatform, public PlatformCallbacks {
public:
    // Makes Google Play Games the platform's social service (its achievement reports included).
    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(bool success)> completed) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual std::string LocalUserName() const = 0;
    virtual std::string LocalUserId() const = 0;

    virtual std::shared_ptr<GooglePlayLeaderboard> CreateLeaderboard() = 0;
    virtual void LoadScores(const std::string& boardId, GooglePlayStart start, int rowCount,
                            GooglePlayCollection collection, GooglePlayTimeScope timeScope,
                            std::function<void(const std::vector<GooglePlayScore>& page)> completed) = 0;
    virtual void LoadUsers(const std::vector<std::string>& userIds,
                           std::function<void(const std::vector<GooglePlayProfile>& profiles)> completed) = 0;
    // Fire and forget.
    virtual void ReportScore(int64_t score, const std::string& boardId) = 0;
};
