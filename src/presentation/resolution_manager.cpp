/*
 * Turns the video menu's request flags into calls on the display service. Start lists the sizes
 * and raises `refreshAll`; the update that serves it selects the saved size, applies screen and
 * vertical sync, then redraws the label. The arrows move only `currentRes`, and the saved index
 * follows when the choice is applied. Toggles change the saved setting and raise `refreshAll`
 * again, which also returns the selection to the saved index.
 */
#include "presentation/resolution_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/device/device_services.h"
#include "engine/input/input_state.h"
#include "engine/render/text_label.h"

namespace {

using engine::DisplayResolution;
using engine::DisplayService;
using engine::KeyCode;

constexpr int kFixedFrameRate = 60;

bool SameSize(const DisplayResolution& a, const DisplayResolution& b) {
    return a.width == b.width && a.height == b.height;
}

// 0 becomes 1 and 1 becomes 0; anything else stays, as the saved value is taken on trust.
void Toggle(int& setting) {
    if (setting == 0 || setting == 1) setting = 1 - setting;
}

}  // namespace

// Keeps the display's order, and the first mode of each size wins: 1280x720 listed at two refresh
// rates and then 1920x1080 gives two entries. Saved choices are indexes into this list, so its
// order matters.
std::vector<DisplayResolution> ResolutionManager::DistinctSizes(const std::vector<DisplayResolution>& modes) {
    std::vector<DisplayResolution> offered;
    for (const DisplayResolution& mode : modes) {
        const auto same = [&mode](const DisplayResolution& kept) { return SameSize(kept, mode); };
        if (std::ranges::none_of(offered, same)) offered.push_back(mode);
    }
    return offered;
}

std::string ResolutionManager::ResolutionText(const DisplayResolution& resolution) {
    return std::to_string(resolution.width) + "x" + std::to_string(resolution.height);
}

void ResolutionManager::Start() {
    if (!menu().platform_steam) return;
    resolutions = DistinctSizes(game().Services().display->AvailableResolutions());
    // With an empty list Offered() stays false, so no size is set and the label is left alone,
    // while full screen marks and vertical sync still work.
    if (resolutions.empty()) engine::Log::Warning("video: the display lists no resolutions; the window keeps its size");
    game().resolution.refreshAll = true;
}

void ResolutionManager::Update() {
    if (!menu().platform_steam) return;
    // Raises the same request as the menu does, ahead of the checks below, so the shortcut is
    // served in this very update.
    ToggleOnShortcut();
    ResolutionRequests& requests = game().resolution;
    if (requests.refreshAll) RefreshAll();
    if (requests.ApplyButton) Apply();
    if (requests.ResArrowLeftButton) {
        // Wraps round: with three sizes, left from 0 goes to 2. An empty list gives -1, which
        // Offered() rejects.
        currentRes = currentRes <= 0 ? static_cast<int>(resolutions.size()) - 1 : currentRes - 1;
        RefreshLabel();
        requests.ResArrowLeftButton = false;
    }
    if (requests.ResArrowRightButton) {
        currentRes = currentRes >= static_cast<int>(resolutions.size()) - 1 ? 0 : currentRes + 1;
        RefreshLabel();
        requests.ResArrowRightButton = false;
    }
    if (requests.toggle_Fullscreen) {
        Toggle(save().fullscreen);
        // The refresh check has already run in this update, so the new setting reaches the display
        // in the next one.
        requests.refreshAll = true;
        requests.toggle_Fullscreen = false;
    }
    if (requests.toggle_Vsync) {
        Toggle(save().vSync);
        requests.refreshAll = true;
        requests.toggle_Vsync = false;
    }
}

// What desktop players expect of a game window.
void ResolutionManager::ToggleOnShortcut() {
    const engine::InputState& keys = input();
    const bool alt = keys.GetKey(KeyCode::LeftAlt) || keys.GetKey(KeyCode::RightAlt);
    // Return must go down in this frame while Alt may have been held for long, so holding both
    // toggles once.
    if (keys.GetKeyDown(KeyCode::F11) || (alt && keys.GetKeyDown(KeyCode::Return))) {
        game().resolution.toggle_Fullscreen = true;
    }
}

void ResolutionManager::RefreshAll() {
    // Must come first: the screen and label steps below read the `currentRes` it sets.
    ChooseSavedResolution();
    if (launched) {
        ApplyScreen();
    } else {
        ApplyLaunchScreen();
    }
    ApplyVSync();
    RefreshLabel();
    game().resolution.refreshAll = false;
}

void ResolutionManager::Apply() {
    ApplyScreen();
    save().resolutionCustom = currentRes;
    SetShown(button_Apply, false);
    game().resolution.ApplyButton = false;
}

// No choice yet means the largest; a choice the display no longer offers, the nearest it does.
void ResolutionManager::ChooseSavedResolution() {
    const int last = static_cast<int>(resolutions.size()) - 1;
    // A reference into the save data, so the corrections below change the saved choice too.
    int& chosen = save().resolutionCustom;
    if (chosen == -1) chosen = last;
    // An empty list has `last` at -1 and is skipped, as clamp needs ordered bounds. With five
    // sizes a saved 7 becomes 4.
    if (last >= 0 && (chosen < 0 || chosen > last)) {
        const int nearest = std::clamp(chosen, 0, last);
        engine::Log::Warning("video: resolution " + std::to_string(chosen) + " is not offered by this display (0 to " +
                             std::to_string(last) + "); using " + ResolutionText(resolutions[nearest]));
        chosen = nearest;
    }
    currentRes = chosen;
}

// The command line's full screen or window, if it asked for one, wins over the saved settings at
// launch: the window keeps the size it opened with.
void ResolutionManager::ApplyLaunchScreen() {
    // Set before anything else, so later refreshes follow the saved settings and the command line
    // counts only once.
    launched = true;
    const std::optional<bool> asked = game().runOptions.fullscreen;
    if (!asked) {
        ApplyScreen();
        return;
    }
    game().Services().display->SetFullscreen(*asked);
    SetShown(button_Fullscreen, *asked);
}

// The saved full-screen setting with the selected size; a setting other than 0 or 1 changes nothing.
void ResolutionManager::ApplyScreen() {
    const int fullscreen = save().fullscreen;
    if (fullscreen != 0 && fullscreen != 1) return;
    if (Offered()) {
        const DisplayResolution& chosen = resolutions[static_cast<std::size_t>(currentRes)];
        game().Services().display->SetResolution(chosen.width, chosen.height, fullscreen == 1);
    }
    SetShown(button_Fullscreen, fullscreen == 1);
}

void ResolutionManager::ApplyVSync() {
    DisplayService& display = *game().Services().display;
    const int vSync = save().vSync;
    if (vSync != 0 && vSync != 1) return;
    display.SetVSync(vSync == 1);
    // With vertical sync off, nothing else here paces the frames, so a fixed target takes over.
    display.SetTargetFrameRate(vSync == 1 ? DisplayService::kPlatformDefaultFrameRate : kFixedFrameRate);
    SetShown(button_Vsync, vSync == 1);
}

void ResolutionManager::RefreshLabel() {
    if (!Offered()) return;
    const DisplayResolution& selected = resolutions[static_cast<std::size_t>(currentRes)];
    engine::SetText(resolutionText, ResolutionText(selected));
    // Apply is offered only while the selection differs from the size in use, so arrowing back to
    // that size hides it again.
    SetShown(button_Apply, !SameSize(game().Services().display->CurrentResolution(), selected));
}

// Guards each index into `resolutions`; false for an empty list, whatever `currentRes` holds.
bool ResolutionManager::Offered() const {
    return currentRes >= 0 && currentRes < static_cast<int>(resolutions.size());
}
