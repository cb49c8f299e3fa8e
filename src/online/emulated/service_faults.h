#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

// What the emulated services are told to get wrong, by tests and by --online-fault: a latency
// for every answer, and operations (by the names their ports give them) that fail.
struct ServiceFaults {
    std::optional<double> delaySeconds;
    std::set<std::string, std::less<>> failing;
    // Google Play user profiles that do not load, by player id.
    std::set<std::string, std::less<>> unloadableProfiles;

    bool Fails(std::string_view operation) const { return failing.contains(operation); }
    double Latency(double usual) const { return delaySeconds.value_or(usual); }

    // Takes "delay=SECONDS" or "fail=OPERATION"; returns what is wrong with `text`, or nothing.
    std::string Apply(std::string_view text);
    // Every operation a port names that can be made to fail.
    static std::span<const std::string_view> Operations();
};
