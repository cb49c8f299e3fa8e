#pragma once

#include <string_view>

// The web pages and the social-media handle the menus hand to the platform. They are settings
// of the build: each default can be replaced at compile time (FWUMP_MAKER_PAGE,
// FWUMP_STEAM_DEVELOPER_PAGE, FWUMP_PRIVACY_POLICY_PAGE, FWUMP_STORE_PAGE, FWUMP_SOCIAL_HANDLE).
struct MenuLinks {
    std::string_view makerPage;
    std::string_view steamDeveloperPage;
    std::string_view privacyPolicyPage;
    // The share text's link.
    std::string_view storePage;
    // Named at the end of the share text.
    std::string_view socialHandle;

    static const MenuLinks& Build();
};
