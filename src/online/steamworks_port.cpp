/*
 * Gives a Steam result code its name for the logs; a code not listed becomes its number, so 15
 * gives "EResult 15".
 */
#include "online/steamworks_port.h"

std::string EResultName(EResult result) {
    switch (result) {
        case k_EResultOK: return "k_EResultOK";
        case k_EResultFail: return "k_EResultFail";
        case k_EResultInvalidParam: return "k_EResultInvalidParam";
        case k_EResultBusy: return "k_EResultBusy";
        case k_EResultIOFailure: return "k_EResultIOFailure";
    }
    return "EResult " + std::to_string(static_cast<int>(result));
}
