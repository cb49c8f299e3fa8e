/*
 * Each frame, runs the registered platform callback services in list order; without online
 * services it does nothing.
 */
#include "online/platform_callback_dispatch.h"

#include "online/online_services.h"
#include "online/platform_callbacks.h"

void PlatformCallbackDispatch::Update() {
    const OnlineServices* online = game().Services().online.get();
    if (!online) return;
    for (PlatformCallbacks* service : online->platformCallbacks) service->DispatchCallbacks();
}
