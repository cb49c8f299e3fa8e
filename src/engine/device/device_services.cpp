#include "engine/device/device_services.h"

#include "engine/core/log.h"

namespace engine {

void DeviceServices::LogSharedText(const std::string& text) { Log::Info("Share: " + text); }

}  // namespace engine
