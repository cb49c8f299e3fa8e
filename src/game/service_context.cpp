/*
 * One device object fills all five service pointers, so it must outlive them.
 */
#include "game/service_context.h"

#include "engine/device/device_services.h"

ServiceContext ServiceContext::OfDevice(engine::DeviceServices& device) {
    return {&device, &device, &device, &device, &device, device.IsTelevision(), nullptr};
}
