/*
 * Builds the Epic settings by laying environment variables over a copy of the configured values.
 */
#include "online/epic_settings.h"

namespace {

void Replace(std::string& setting, const EpicSettings::Environment& environment, const char* name) {
    // An unset variable and an empty one both leave the setting alone, so an empty variable cannot
    // erase a configured id.
    if (const char* value = environment(name); value && *value) setting = value;
}

}  // namespace

EpicSettings EpicSettings::From(const OnlineConfiguration::Epic& configured, const Environment& environment,
                                std::vector<std::string> launcherArguments) {
    EpicSettings settings{configured, {}, {}, std::move(launcherArguments)};
    Replace(settings.configured.productId, environment, "FWUMP_EOS_PRODUCT_ID");
    Replace(settings.configured.clientId, environment, "FWUMP_EOS_CLIENT_ID");
    Replace(settings.configured.developerToolAddress, environment, "FWUMP_EOS_DEVELOPER_TOOL");
    // Unlike the texts, any set variable counts here: "1" turns developer login on, anything else,
    // "0" or empty, turns it off, and unset keeps the configured choice.
    if (const char* developer = environment("FWUMP_EOS_DEVELOPER_LOGIN")) {
        settings.configured.developerLogin = std::string(developer) == "1";
    }
    Replace(settings.clientSecret, environment, "FWUMP_EOS_CLIENT_SECRET");
    Replace(settings.developerCredentialName, environment, "FWUMP_EOS_DEVELOPER_CREDENTIAL");
    return settings;
}
