/*
 * Turns SDK results into names for the log and tells final results from those the SDK will retry.
 */
#include "online/eos_sdk_port.h"

const char* EOS_EResult_ToString(EOS_EResult result) {
    // There is no default case, so a compiler can warn when a new result has no name here.
    switch (result) {
        case EOS_EResult::EOS_Success: return "EOS_Success";
        case EOS_EResult::EOS_NoConnection: return "EOS_NoConnection";
        case EOS_EResult::EOS_InvalidCredentials: return "EOS_InvalidCredentials";
        case EOS_EResult::EOS_InvalidUser: return "EOS_InvalidUser";
        case EOS_EResult::EOS_InvalidAuth: return "EOS_InvalidAuth";
        case EOS_EResult::EOS_AccessDenied: return "EOS_AccessDenied";
        case EOS_EResult::EOS_InvalidParameters: return "EOS_InvalidParameters";
        case EOS_EResult::EOS_NotConfigured: return "EOS_NotConfigured";
        case EOS_EResult::EOS_AlreadyConfigured: return "EOS_AlreadyConfigured";
        case EOS_EResult::EOS_NotFound: return "EOS_NotFound";
        case EOS_EResult::EOS_OperationWillRetry: return "EOS_OperationWillRetry";
        case EOS_EResult::EOS_UnexpectedError: return "EOS_UnexpectedError";
    }
    // Reached by a number outside the enum, such as 12, one past EOS_UnexpectedError.
    return "EOS_UnexpectedError";
}

bool EOS_EResult_IsOperationComplete(EOS_EResult result) { return result != EOS_EResult::EOS_OperationWillRetry; }
