#pragma once

#include <functional>
#include <string>

// The platform's social service as the achievements use it: report an achievement's progress
// and hear whether the service took it. The confirmation may come inside the call or on a later
// frame, depending on the service.
class SocialPlatform {
public:
    virtual ~SocialPlatform() = default;
    virtual void ReportProgress(const std::string& achievementId, double percent,
                                std::function<void(bool success)> completed) = 0;
};
