#pragma once

#include <vector>

#include "engine/core/object_handle.h"
#include "engine/device/display_resolution.h"
#include "game/game_component.h"

namespace engine {
class TextLabel;
}

// The desktop video settings: lists the display's resolutions, applies the chosen one with the
// saved full-screen and vertical-sync settings, serves the video menu's requests and keeps its
// labels and marks in step. F11 and Alt+Return toggle full screen anywhere. Does nothing off
// the desktop.
class ResolutionManager : public GameComponent {
public:
    engine::ObjectHandle button_Fullscreen;
    engine::ObjectHandle button_Vsync;
    engine::ObjectHandle button_Apply;
    engine::ComponentRef<engine::TextLabel> resolutionText;
    int currentRes = 0;
    // Each size once, with the first refresh rate the display listed for it; smallest first.
    std::vector<engine::DisplayResolution> resolutions;

    // The display's modes with repeated sizes dropped.
    static std::vector<engine::DisplayResolution> DistinctSizes(const std::vector<engine::DisplayResolution>& modes);
    // "1920x1080".
    static std::string ResolutionText(const engine::DisplayResolution& resolution);

    void Start() override;
    void Update() override;

private:
    void ToggleOnShortcut();
    void RefreshAll();
    void Apply();
    void ChooseSavedResolution();
    void ApplyLaunchScreen();
    void ApplyScreen();
    void ApplyVSync();
    void RefreshLabel();
    bool Offered() const;

    bool launched = false;
};
