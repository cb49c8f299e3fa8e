#pragma once

#include <string>

#include "online/emulated/emulated_service.h"
#include "online/platform_callbacks.h"
#include "online/social_platform.h"

// The iOS achievement service over the board store. Unlike Google Play's client it confirms a
// report only once the service has it, on a later dispatch of the platform's callbacks.
class EmulatedGameCenter final : public SocialPlatform, public PlatformCallbacks, private EmulatedService {
public:
    static constexpr double kLatency = 0.25;

    EmulatedGameCenter(StoreWorker& worker, const ServiceFaults& faults, ServiceClock clock, std::string localName);

    void ReportProgress(const std::string& achievementId, double percent,
                        std::function<void(bool success)> completed) override;
    void DispatchCallbacks() override { DeliverAnswers(); }

private:
    std::string localName;
};
