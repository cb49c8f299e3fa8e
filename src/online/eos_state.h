#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/record_fields.h"

using ProductUserIds = std::vector<std::string>;

// The Epic component's shared state: the platform (0: none), the signed-in user's ids and
// name, and the friends' product user ids (empty texts where a friend has none). No secret
// is ever kept here.
#define FWUMP_EOS_STATE_FIELDS(FIELD)                 \
    FIELD(uint64_t, s_PlatformInterface, 0)           \
    FIELD(bool, sLoggedInAndInitialized, false)       \
    FIELD(std::string, sLocalUserId, "")              \
    FIELD(std::string, sProductUserId, "")            \
    FIELD(std::string, sUserName, "")                 \
    FIELD(ProductUserIds, sFriendsProductIds, {})

struct EOSState {
    static constexpr const char* kOwner = "EOSSDKComponent";

    FWUMP_EOS_STATE_FIELDS(FWUMP_DECLARE_FIELD)
    FWUMP_RECORD_DUMP(FWUMP_EOS_STATE_FIELDS)
};
