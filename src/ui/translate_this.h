#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/game_component.h"
#include "engine/core/object_handle.h"

namespace engine {
class TextLabel;
}

// Keeps a menu's labels in the saved language. For each word key it looks after (its BUTTON_
// flag set), every label of the key's TRANSLATE_ list shows the word table's text, in the font
// list of the language's script; a language change shows in the next frame.
class TranslateThis : public GameComponent {
public:
    using Labels = std::vector<engine::ComponentRef<engine::TextLabel>>;

    bool BUTTON_LANGUAGE = false;
    Labels TRANSLATE_LANGUAGE;
    bool BUTTON_START = false;
    Labels TRANSLATE_START;
    bool BUTTON_OPTIONS = false;
    Labels TRANSLATE_OPTIONS;
    bool BUTTON_QUIT = false;
    Labels TRANSLATE_QUIT;
    bool BUTTON_BACK = false;
    Labels TRANSLATE_BACK;
    bool BUTTON_SOUND = false;
    Labels TRANSLATE_SOUND;
    bool BUTTON_MUSIC = false;
    Labels TRANSLATE_MUSIC;
    bool BUTTON_VIBRATE = false;
    Labels TRANSLATE_VIBRATE;
    bool BUTTON_VIDEO = false;
    Labels TRANSLATE_VIDEO;
    bool BUTTON_CONTROLS = false;
    Labels TRANSLATE_CONTROLS;
    bool BUTTON_APPLY = false;
    Labels TRANSLATE_APPLY;
    bool BUTTON_FULLSCREEN = false;
    Labels TRANSLATE_FULLSCREEN;
    bool BUTTON_VSYNC = false;
    Labels TRANSLATE_VSYNC;
    bool BUTTON_CUSTOM = false;
    Labels TRANSLATE_CUSTOM;
    bool BUTTON_DEFAULT = false;
    Labels TRANSLATE_DEFAULT;
    bool BUTTON_RESUME = false;
    Labels TRANSLATE_RESUME;
    bool BUTTON_ENDROUND = false;
    Labels TRANSLATE_ENDROUND;
    bool BUTTON_LEADERBOARD = false;
    Labels TRANSLATE_LEADERBOARD;
    bool BUTTON_RESTART = false;
    Labels TRANSLATE_RESTART;
    bool BUTTON_SURVIVAL = false;
    Labels TRANSLATE_SURVIVAL;
    bool BUTTON_CHALLENGES = false;
    Labels TRANSLATE_CHALLENGES;
    bool BUTTON_SHARE = false;
    Labels TRANSLATE_SHARE;
    bool BUTTON_BEST = false;
    Labels TRANSLATE_BEST;
    bool BUTTON_LAST = false;
    Labels TRANSLATE_LAST;
    bool BUTTON_INCOMPLETE = false;
    Labels TRANSLATE_INCOMPLETE;
    bool BUTTON_NEW = false;
    Labels TRANSLATE_NEW;
    bool BUTTON_PLAYER = false;
    Labels TRANSLATE_PLAYER;
    bool BUTTON_UNLOCKED = false;
    Labels TRANSLATE_UNLOCKED;
    // The recordings' words.
    bool BUTTON_REPLAY = false;
    Labels TRANSLATE_REPLAY;
    bool BUTTON_DAILY = false;
    Labels TRANSLATE_DAILY;
    bool BUTTON_GHOST = false;
    Labels TRANSLATE_GHOST;
    bool BUTTON_LEADERTOGGLE = false;
    Labels TRANSLATE_LEADERTOGGLE;

    void Update() override;

    // One word key with the fields that look after it.
    struct KeyFields {
        std::string_view key;
        bool TranslateThis::*lookAfter;
        Labels TranslateThis::*labels;
    };
    // Every key, in the word table's order.
    static std::span<const KeyFields> Keys();

private:
    void Show(const KeyFields& fields, int language);
};
