#pragma once

#include <functional>
#include <string>
#include <vector>

#include "online/online_configuration.h"

// What the Epic component is set up with: the configured ids (any of them replaced from the
// environment), the two secrets, which only the environment gives, and the arguments the Epic
// launcher put on the command line. The secrets and the login token on that command line are
// never logged, dumped or stored.
struct EpicSettings {
    // Reads a variable of the environment; null when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    OnlineConfiguration::Epic configured;
    std::string clientSecret;
    std::string developerCredentialName;
    std::vector<std::string> launcherArguments;

    static EpicSettings From(const OnlineConfiguration::Epic& configured, const Environment& environment,
                             std::vector<std::string> launcherArguments);
};
