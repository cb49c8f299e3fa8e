/*
 * Supplies the web pages and social handle used by the menu actions. Macros already defined by the
 * build replace the defaults below.
 */
#include "ui/menu_links.h"

#ifndef FWUMP_MAKER_PAGE
#define FWUMP_MAKER_PAGE "https://fwump.example.com/"
#endif
#ifndef FWUMP_STEAM_DEVELOPER_PAGE
#define FWUMP_STEAM_DEVELOPER_PAGE "https://store.steampowered.com/search/?term=fwump"
#endif
#ifndef FWUMP_PRIVACY_POLICY_PAGE
#define FWUMP_PRIVACY_POLICY_PAGE "https://fwump.example.com/privacy"
#endif
#ifndef FWUMP_STORE_PAGE
#define FWUMP_STORE_PAGE "https://fwump.example.com/get"
#endif
#ifndef FWUMP_SOCIAL_HANDLE
#define FWUMP_SOCIAL_HANDLE "@FwumpGame"
#endif

const MenuLinks& MenuLinks::Build() {
    // One constant for the whole run, so the returned reference and the views in it never expire.
    static constexpr MenuLinks links{
        .makerPage = FWUMP_MAKER_PAGE,
        .steamDeveloperPage = FWUMP_STEAM_DEVELOPER_PAGE,
        .privacyPolicyPage = FWUMP_PRIVACY_POLICY_PAGE,
        .storePage = FWUMP_STORE_PAGE,
        .socialHandle = FWUMP_SOCIAL_HANDLE,
    };
    return links;
}
