#pragma once

#include <vector>

#include "engine/core/object_handle.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
class TextLabel;
}  // namespace engine
class ArrowHighlight;
class InputManager;
class MenusManager;

// The parts of the menu pages whose components live elsewhere, for the function that wires
// those components to them.
struct MenuSceneParts {
    InputManager* input = nullptr;
    ArrowHighlight* arrows = nullptr;

    // The character display goes here; it stands where the change effect pops.
    engine::GameObject* playerSelectStage = nullptr;

    engine::TextLabel* challengeNumber = nullptr;
    engine::TextLabel* challengeTime = nullptr;
    engine::ObjectHandle challengeIncomplete;
    // Indexed by challenge number; entry 0 stays empty.
    std::vector<engine::ObjectHandle> challengePreviews;
    engine::SpriteRenderer* challengeFrameTop = nullptr;
    engine::ObjectHandle challengeStatic;

    engine::ObjectHandle soundVolumeBar;
    engine::ObjectHandle musicVolumeBar;
    engine::TextLabel* choiceText = nullptr;
    engine::ObjectHandle vibrateOn;
    engine::ObjectHandle ghostOn;

    engine::TextLabel* resolutionText = nullptr;
    engine::ObjectHandle fullscreenOn;
    engine::ObjectHandle vsyncOn;

    // The controls menu's two pictures, the bound input's label, and the marks of the mode in force.
    engine::ObjectHandle defaultControls;
    engine::ObjectHandle customControls;
    engine::TextLabel* bindingLabel = nullptr;
    engine::ObjectHandle customOn;
    engine::ObjectHandle defaultOn;

    // The end-of-round buttons, shown when a round has ended; the round's statistics join them.
    engine::GameObject* endOfRoundButtons = nullptr;
    // The in-play display layer.
};

// Template names of the menus' small effects.
inline constexpr const char* kArrowPressTemplate = "ArrowPress";
inline constexpr const char* kPlayerSelectChangeTemplate = "PlayerSelectChange";

// Every menu screen, the splash, the menu background, the wide-screen frame, the unlock notice
// and the pointer routing, under the camera so they stay in view; `menus` gets its screens and
// buttons.
MenuSceneParts BuildMenuScene(engine::Scene& scene, engine::GameObject& camera, MenusManager& menus);
