#pragma once

#include <string_view>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class TextLabel;
}

class MenusManager;

// The options page of the menus: language, the two volumes, the choice setting, vibration and
// the ghost change the saved data in place and take effect at once; Video and Controls lead to their
// sub-menus. The saved data is stored when the player backs out of the page.
class OptionsMenu : public GameComponent {
public:
    static constexpr float kVolumeStep = 0.1f;

    // Bars whose x scale is the volume.
    engine::ObjectHandle optionsMenu_Sound_Volume;
    engine::ObjectHandle optionsMenu_Music_Volume;
    engine::ComponentRef<engine::TextLabel> choice_Text;
    engine::ObjectHandle optionsMenu_Vibrate_Text_On;
    // The lit half of the ghost's switch.
    engine::ObjectHandle optionsMenu_Ghost_On;

    // How the choice setting reads: "0", "1", "NB"; null for a value it cannot take.
    static const char* ChoiceName(int choice);

    void LangLeft();
    void LangRight();
    void SoundDown();
    void SoundUp();
    void MusicDown();
    void MusicUp();
    void ChoiceLeft();
    void ChoiceRight();
    void VibrateToggle();
    // The best round's ghost beside the player, on or off.
    void GhostToggle();
    void VideoMenuOpen();
    void ControlsMenuOpen();

    // Brings every display of the page up to the saved data once the menus ask for it, after
    // the page has been switched in.
    void Update() override;

    // Runs the action of a pressed button of this page; false for a name that is not one of
    // them. Ignored while input is locked, as every button is.
    bool Press(std::string_view buttonName);

private:
    void RefreshOptions(MenusManager& menus);
    void Changed(float entry, bool& arrowRequest);
    void ShowVolumes();
    void ShowChoice();
};
