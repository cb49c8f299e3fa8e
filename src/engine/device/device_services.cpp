/*
 * Gives device implementations a shared fallback that writes shared text to the log.
 */
#include "engine/device/device_services.h"

#include "engine/core/log.h"

namespace engine {

void SharingService::LogSharedText(const std::string& text) { Log::Info("Share: " + text); }

}  // namespace engine
