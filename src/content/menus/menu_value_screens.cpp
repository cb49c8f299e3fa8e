/*
 * Builds the screens on which a value is picked: the player, the challenge and the options. The
 * functions here draw and connect but set no values: texts start empty, previews and the
 * selected-row arrows start hidden, and pointers or handles to them are left in context.parts,
 * context.arrows and the menu component for the code that knows the values. On the player and
 * challenge screens the arrows hang directly on the page. On the options screen they hang on rows,
 * which Column has to build before they can be looked up by name.
 */
#include <cstdint>

#include "content/menus/menu_behaviours.h"
#include "content/menus/menu_screens.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/clip_canvas.h"
#include "engine/render/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "ui/arrow_highlight.h"
#include "ui/challenge_menu.h"
#include "game/game_context.h"
#include "ui/menus_manager.h"

namespace {

using engine::GameObject;
using engine::ShapeKind;
using namespace menu_builders;
namespace st = menu_style;
using M = MenusManager;
using A = ArrowHighlight;
using ArrowField = engine::ObjectHandle ArrowHighlight::*;

// The arrows of a value row sit at its ends, inside its highlight.
constexpr float kRowArrowX = st::kButtonSize.x * 0.5f - 0.45f;
// The frame, the previews and the static all use this centre, so they stay aligned when it
// changes.
constexpr glm::vec2 kPreviewAt{0.0f, 2.75f};
// The frame behind is 0.4 larger both ways, 7.0 by 4.6, which leaves a rim of 0.2 on every side.
constexpr glm::vec2 kPreviewSize{6.6f, 4.2f};
constexpr glm::vec2 kBarSize{2.1f, 0.26f};
// The number of static cells across the width; the rows follow from the picture's proportions.
constexpr float kStaticCells = 24.0f;

// Arrow buttons at -x and x; their lit copies go to the arrow highlight.
void ArrowPair(Page& page, GameObject& parent, ArrowHighlight& arrows, const char* leftName, const char* rightName,
               ArrowField left, ArrowField right, float x, float y) {
    // The pointers to members let one helper fill any pair of handles. Pass `x` as a positive
    // distance: the left arrow is put at its negative.
    arrows.*left = ArrowButton(page, parent, leftName, -1.0f, {-x, y}).lit.Handle();
    arrows.*right = ArrowButton(page, parent, rightName, 1.0f, {x, y}).lit.Handle();
}

// Snow over the preview while it changes: grey cells that change every thirtieth of a second.
void DrawStatic(engine::ClipCanvas& canvas, float seconds) {
    const glm::vec2 size = canvas.Size();
    // Scaling the row count by height over width makes the cells square: a 6.6 by 4.2 picture has
    // cells of 0.275 by 0.275.
    const glm::vec2 cell = size / glm::vec2(kStaticCells, kStaticCells * size.y / size.x);
    // Truncating holds one frame number for a thirtieth of a second: 0.05 s gives 1.5 and so frame
    // 1. The pattern depends on this number alone, so nothing has to be stored between calls.
    const auto frame = static_cast<uint32_t>(seconds * 30.0f);
    // Unsigned multiplication wraps around by definition, and both this seed and the steps below
    // rely on that. A signed type would make the overflow undefined.
    uint32_t seed = frame * 2654435761u + 1u;
    for (float y = -size.y * 0.5f + cell.y * 0.5f; y < size.y * 0.5f; y += cell.y) {
        for (float x = -size.x * 0.5f + cell.x * 0.5f; x < size.x * 0.5f; x += cell.x) {
            seed = seed * 1664525u + 1013904223u;
            // Takes the top eight bits, as the low bits of a generator like this repeat after few
            // steps. The grey runs from 0.15 to 0.85, so the slightly raised blue stays below 1,
            // at about 0.89.
            const float grey = 0.15f + 0.7f * static_cast<float>(seed >> 24) / 255.0f;
            canvas.Rectangle({x, y}, cell, {grey, grey, grey * 1.05f, 1.0f});
        }
    }
}

GameObject& Clip(ScreenContext& context, GameObject& parent, const char* name, int order) {
    GameObject& object = Node(context.scene, name, parent, kPreviewAt);
    auto& clip = object.AddComponent<engine::ClipPlayer>();
    clip.size = kPreviewSize;
    clip.sortingOrder = order;
    // Every clip is put at the same place, so each starts hidden; otherwise they would lie on top
    // of one another.
    object.SetActive(false);
    return object;
}

// A volume row: its word, the bar whose x scale is the volume, and the arrows that light up
// while the row is selected.
void VolumeRow(ScreenContext& context, Page& page, GameObject& row, const MenuEntry& entry, ArrowField left,
               ArrowField right, engine::ObjectHandle& bar, MenuField selectedArrows) {
    // A row is built without its word, so it is drawn here from the entry's key.
    Word(page, row, entry.labelKey, {-1.15f, 0.0f}, 0.42f, 2.0f);
    Sprite(context.scene, "Track", row, {1.1f, 0.0f}, Rounded(kBarSize, 0.13f), st::kBackdrop, st::kIconOrder);
    // This node sits at the left end of the track, at 1.1 - 1.05 = 0.05, and the fill's centre is
    // half a bar to its right. Scaling the node in x therefore moves only the right end: at 0.5
    // the fill runs from 0.05 to 1.1, at 1 it reaches 2.15.
    GameObject& level = Node(context.scene, "Volume", row, {1.1f - kBarSize.x * 0.5f, 0.0f});
    Sprite(context.scene, "Fill", level, {kBarSize.x * 0.5f, 0.0f}, Shape(ShapeKind::Rectangle, kBarSize), st::kSelection,
           st::kIconOrder + 1);
    // The handle must be the node's and not the fill's, which would shrink towards its own middle
    // when scaled.
    bar = level.Handle();
    ArrowPair(page, row, context.arrows, entry.left, entry.right, left, right, kRowArrowX, 0.0f);
    // A second pair of arrow pictures, drawn above the normal ones at the same positions. They
    // share a parent so that one switch shows or hides both. This group goes to the menu
    // component, whereas the lit copies made by ArrowPair go to the arrow highlight.
    GameObject& lit = Node(context.scene, "SelectedArrows", row);
    // `side` serves as both the direction of the arrow and the sign of its x position.
    for (const float side : {-1.0f, 1.0f}) {
        ArrowPicture(context.scene, lit, "Arrow", side, {side * kRowArrowX, 0.0f}, st::kSelection, st::kBackdrop,
                     st::kTextOrder + 1);
    }
    lit.SetActive(false);
    context.menus.*selectedArrows = lit.Handle();
}

}  // namespace

void BuildPlayerSelectMenu(ScreenContext& context) {
    Page page = NewScreen(context, "PlayerSelectMenu", &M::playerSelectMenu);
    Title(page, "PLAYER");
    // Where the change effect pops (world 0, 1.11 with the camera at rest).
    GameObject& stage = Node(context.scene, "PlayerSelectStage", page.root, {0.0f, 1.11f});
    Sprite(context.scene, "Glow", stage, {}, Shape(ShapeKind::Glow, {4.2f, 4.2f}), st::kSelection.WithAlpha(0.25f),
           st::kPanelOrder);
    // Offsets are relative to the stage, so the pedestal ends up at 1.11 - 1.35 = -0.24 on the
    // page.
    Sprite(context.scene, "Pedestal", stage, {0.0f, -1.35f}, Shape(ShapeKind::Circle, {3.0f, 0.55f}), st::kButtonEdge,
           st::kPanelOrder + 1);
    context.parts.playerSelectStage = &stage;
    // The arrows use the stage's height of 1.11 to stand level with it; change the two together.
    ArrowPair(page, page.root, context.arrows, "Button_PlayerSelect_Left", "Button_PlayerSelect_Right",
              &A::arrow_playerSelect_Left, &A::arrow_playerSelect_Right, 3.3f, 1.11f);
    Column(context, page, page.root, NavigatedMenu::PlayerSelect, -3.6f);
}

void BuildChallengeMenu(ScreenContext& context) {
    Page page = NewScreen(context, "ChallengeMenu", &M::challengeMenu);
    Title(page, "CHALLENGES");
    Sprite(context.scene, "PreviewFrame", page.root, kPreviewAt, Rounded(kPreviewSize + glm::vec2(0.4f), 0.2f),
           st::kButtonEdge, st::kPanelOrder);
    // One slot more than there are challenges, so that a challenge's number is its index. Slot 0
    // keeps an empty handle, and code that walks the list has to start at 1.
    context.parts.challengePreviews.assign(kChallengeCount + 1, {});
    for (int challenge = 1; challenge <= kChallengeCount; ++challenge) {
        context.parts.challengePreviews[challenge] = Clip(context, page.root, "ChallengePreview", st::kButtonOrder).Handle();
    }
    // The static has a higher order than the previews, 735 against 720, so it hides whichever one
    // is showing.
    GameObject& noise = Clip(context, page.root, "ChallengeStatic", st::kFlashOrder);
    // The component is there to be dereferenced because Clip has just added it. The object is
    // still hidden, so the settings below are in place before it is first shown.
    auto& snow = *noise.GetComponent<engine::ClipPlayer>();
    snow.length = 1.0f;
    snow.looping = true;
    snow.playOnAwake = true;
    snow.drawFrame = DrawStatic;
    context.parts.challengeStatic = noise.Handle();
    // The centre comes to 2.75 + 2.1 + 0.2 = 5.05, exactly the frame's upper edge, and the bar is
    // as wide as the frame.
    GameObject& top = Sprite(context.scene, "FrameTop", page.root, kPreviewAt + glm::vec2(0.0f, kPreviewSize.y * 0.5f + 0.2f),
                             Rounded({kPreviewSize.x + 0.4f, 0.34f}, 0.17f), st::kSelection, st::kIconOrder);
    context.parts.challengeFrameTop = top.GetComponent<engine::SpriteRenderer>();

    context.parts.challengeNumber = &Text(context.scene, page.root, {0.0f, -0.15f}, "", 1.1f, st::kText, 3.0f);
    ArrowPair(page, page.root, context.arrows, "Button_Challenge_Left", "Button_Challenge_Right", &A::arrow_challenge_Left,
              &A::arrow_challenge_Right, 2.6f, -0.15f);
    Word(page, page.root, "BEST", {0.0f, -1.2f}, 0.36f, 6.0f, st::kDimText);
    context.parts.challengeTime = &Text(context.scene, page.root, {0.0f, -1.8f}, "", 0.6f, st::kWarm, 4.0f);
    // This shares its place with the time above, so whoever fills them in has to show one or the
    // other. Nothing overlaps at first, because the time starts as an empty text.
    GameObject& incomplete = Node(context.scene, "Incomplete", page.root, {0.0f, -1.8f});
    Word(page, incomplete, "INCOMPLETE", {}, 0.5f, 6.0f, st::kAccent);
    context.parts.challengeIncomplete = incomplete.Handle();
    Column(context, page, page.root, NavigatedMenu::Challenges, -4.4f);
}

void BuildOptionsMenu(ScreenContext& context) {
    constexpr NavigatedMenu kOptions = NavigatedMenu::Options;
    Page page = NewScreen(context, "OptionsMenu", &M::optionsMenu);
    Title(page, "OPTIONS");
    // Has to come first: everything below is attached to rows that this call builds and records.
    Column(context, page, page.root, kOptions, -0.35f, 0.25f);
    // Column has already looked up this page and would have thrown had it been missing, so the
    // pointer is not null here.
    const MenuPage& description = *FindPage(context.menus.game().menuPages, kOptions);
    // Needs a name that is in the page's table, since the handle's object is used without a test.
    const auto row = [&](const MenuEntry& entry) -> GameObject& { return *context.menus.EntryButton(kOptions, entry.name).Get(); };

    const MenuEntry& language = *description.EntryNamed("Option_Language");
    Word(page, row(language), language.labelKey, {}, st::kWordSize, 4.0f);
    ArrowPair(page, row(language), context.arrows, language.left, language.right, &A::arrow_language_Left,
              &A::arrow_language_Right, kRowArrowX, 0.0f);
    const MenuEntry& sound = *description.EntryNamed("Option_Sound");
    // The arrows, the bar and the menu field must all belong to the same row. The sound and music
    // fields have the same types, so a mix-up would still compile.
    VolumeRow(context, page, row(sound), sound, &A::arrow_sound_Left, &A::arrow_sound_Right, context.parts.soundVolumeBar,
              &M::optionsMenu_Button_Sound_Arrows);
    const MenuEntry& music = *description.EntryNamed("Option_Music");
    VolumeRow(context, page, row(music), music, &A::arrow_music_Left, &A::arrow_music_Right, context.parts.musicVolumeBar,
              &M::optionsMenu_Button_Music_Arrows);
    const MenuEntry& choice = *description.EntryNamed("Option_Choice");
    // This row has a picture in place of a word: the dots stand on the left and the chosen value
    // on the right, both between the arrows.
    DrawIcon(context.scene, row(choice), Icon::Dots, {-1.0f, 0.0f}, 0.7f, st::kDimText);
    context.parts.choiceText = &Text(context.scene, row(choice), {0.7f, 0.0f}, "", 0.55f, st::kWarm, 1.8f);
    ArrowPair(page, row(choice), context.arrows, choice.left, choice.right, &A::arrow_choice_Left, &A::arrow_choice_Right,
              kRowArrowX, 0.0f);
    // The lit half of each switch shows while its setting is on.
    context.parts.vibrateOn = OnOffSwitch(context.scene, row(*description.EntryNamed("Button_Vibrate")));
    context.parts.ghostOn = OnOffSwitch(context.scene, row(*description.EntryNamed("Button_Ghost")));
}
