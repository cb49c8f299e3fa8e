#include "presentation/platform_asset_swap.h"

// The television's variant keeps its scene state unless it is the one chosen.
void PlatformAssetSwap::Start() {
    for (const engine::ObjectHandle* variant : {&desktop, &mobile, &nintendoSwitch}) SetShown(*variant, false);
    SetShown(Chosen(), true);
}

// The first that matches; a build with no platform flag counts as a desktop.
const engine::ObjectHandle& PlatformAssetSwap::Chosen() const {
    const MenuState& flags = menu();
    if (flags.platform_steam) return desktop;
    if (flags.platform_android || flags.platform_ios) return mobile;
    if (flags.platform_switch) return nintendoSwitch;
    if (flags.platform_androidTV) return androidTV;
    return desktop;
}
