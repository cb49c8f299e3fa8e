/*
 * Builds the menu part of the scene under the camera: backdrop, screens, unlock notice,
 * wide-screen frame and splash, plus the pointer input that turns presses into calls on the menu
 * component. A shared context carries the scene, the menu root and the parts record through the
 * screen builders, and the filled record is returned for later wiring. Small press effects are
 * registered as templates and referred to by name. Stacking rests on the sorting orders from the
 * menu style, to which the code here adds small offsets, so a changed offset can put a picture
 * behind its neighbor.
 */
#include "content/menus/menu_scene.h"

#include <array>
#include <vector>

#include "content/characters/character_templates.h"
#include "content/menus/menu_behaviours.h"
#include "content/menus/menu_page_table.h"
#include "content/menus/menu_screens.h"
#include "content/menus/splash_content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/game_context.h"
#include "presentation/fill_view.h"
#include "ui/arrow_highlight.h"
#include "ui/input_manager.h"
#include "ui/menus_manager.h"
#include "ui/new_unlock.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using namespace menu_builders;
namespace st = menu_style;

constexpr int kPhysicsLayers = 32;

// Phrases that open the shared text; the best distance follows each.
const std::vector<std::string> kShareOpenings = {
    "Fwump! I climbed",
    "One tap at a time, I made it",
    "Look how high I fwumped:",
    "Beat this climb:",
};

// Dark field with faint corridor walls, and specks drifting up the way the climb goes.
void BuildMenuBackground(Scene& scene, GameObject& parent, MenusManager& menus) {
    GameObject& background = Node(scene, "MenuBackground", parent);
    FullScreenLayer(scene, "Field", background, st::kBackdrop, st::kBackgroundOrder);
    for (const float side : {-1.0f, 1.0f}) {
        // The extra 0.2 is half the wall's 0.4 width, so its inner side lies exactly on the edge
        // of the column.
        Sprite(scene, "Wall", background, {side * (st::kColumnWidth * 0.5f + 0.2f), 0.0f},
               Shape(ShapeKind::Rectangle, {0.4f, st::kFullScreen.y}), st::kStripe, st::kBackgroundOrder + 1);
    }
    for (int row = 0; row < 6; ++row) {
        // The six rows stand at -6.5, -3.9, -1.3, 1.3, 3.9 and 6.5, evenly spaced about the middle
        // of the view. Changing the count or the step means changing the start as well to keep
        // them centered.
        Sprite(scene, "Chevron", background, {0.0f, -6.5f + 2.6f * static_cast<float>(row)},
               Shape(ShapeKind::Triangle, {2.4f, 0.9f}), st::kStripe, st::kBackgroundOrder + 1);
    }
    // From below the bottom of the tallest view, so none appears out of nothing.
    GameObject& specks = Node(scene, "Specks", background, {0.0f, -st::kHalfHeight - 3.0f});
    auto& drift = specks.AddComponent<engine::ParticleSystem>();
    drift.sortingOrder = st::kBackgroundOrder + 2;
    drift.shape = engine::EmissionShape::Box;
    drift.boxSize = {st::kFullWidth * 0.5f, 0.2f};
    drift.rateOverTime = 6.0f;
    drift.startLifetime = {6.0f, 9.0f};
    drift.startSpeed = {1.2f, 2.4f};
    drift.startSize = {0.05f, 0.14f};
    drift.startColor = {st::kSelection.WithAlpha(0.35f), st::kAccent.WithAlpha(0.35f)};
    drift.colorOverLifetime = true;
    drift.colorAtEnd = st::kSelection.WithAlpha(0.0f);
    // At 6 specks a second living at most 9 seconds, about 54 exist at once, so this cap is not
    // reached. A higher rate or longer life would need a higher cap to keep the stream even.
    drift.maxParticles = 80;
    // Unscaled time keeps the specks moving even when the game's time scale is zero.
    drift.useUnscaledTime = true;
    menus.menu_Background = background.Handle();
}

// Screens wider than an upright phone see the track's surroundings dimmed, with an edge line.
void BuildWideScreenFrame(Scene& scene, GameObject& parent, MenusManager& menus) {
    GameObject& frame = Node(scene, "WideScreenFrame", parent);
    const float edge = st::kColumnWidth * 0.5f + 0.1f;
    const float sideWidth = st::kFullWidth * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        // Stretched outward from the column's edge.
        GameObject& reach = Node(scene, "Reach", frame, {side * edge, 0.0f});
        reach.AddComponent<FillView>().size = {sideWidth, st::kFullScreen.y};
        // Centered half its own width away from the reach, so its inner side falls on the reach's
        // origin. Stretching the reach then moves the outer side and leaves the one at the column
        // in place.
        Sprite(scene, "Side", reach, {side * sideWidth * 0.5f, 0.0f},
               Shape(ShapeKind::Rectangle, {sideWidth, st::kFullScreen.y}), st::kFrameSide, st::kFrameOrder);
        // A child of the frame, not of the reach, so that stretching does not thicken the line.
        Sprite(scene, "Edge", frame, {side * edge, 0.0f}, Shape(ShapeKind::Rectangle, {0.06f, st::kFullScreen.y}),
               st::kButtonEdge, st::kFrameOrder + 1);
    }
    menus.wideScreenFrame = frame.Handle();
}

// A short burst where a press landed, which removes itself.
GameObject& BuildBurst(Scene& scene, const char* name, engine::Color color, int count, float speed) {
    GameObject& root = scene.CreateObject(name);
    auto& burst = root.AddComponent<engine::ParticleSystem>();
    burst.sortingOrder = st::kEffectOrder;
    burst.looping = false;
    burst.duration = 0.1f;
    // With no steady rate, the particles come from the one burst entry below, and `count` sets how
    // many.
    burst.rateOverTime = 0.0f;
    burst.bursts.push_back({0.0f, count, 1, 0.01f});
    burst.shape = engine::EmissionShape::Circle;
    burst.shapeRadius = 0.1f;
    burst.startLifetime = {0.25f, 0.5f};
    burst.startSpeed = {speed * 0.5f, speed};
    burst.startSize = {0.08f, 0.18f};
    burst.startColor = color;
    burst.colorOverLifetime = true;
    burst.colorAtEnd = color.WithAlpha(0.0f);
    burst.sizeAtEnd = 0.2f;
    burst.useUnscaledTime = true;
    // Emission lasts 0.1 seconds and a particle lives at most 0.5, so even the last one is gone by
    // 0.6. Raise this along with the duration or the longest lifetime, or the effect is cut short.
    root.AddComponent<DestroyAfter>().seconds = 0.6f;
    return root;
}

// The names registered here are the ones given to the arrow highlight and the player select page,
// so both sides must keep using the same constants. The functions capture nothing and build a new
// burst on each call.
void RegisterEffects(Scene& scene) {
    scene.RegisterTemplate(kArrowPressTemplate, [](Scene& s) -> GameObject& {
        return BuildBurst(s, kArrowPressTemplate, st::kSelection, 10, 3.0f);
    });
    scene.RegisterTemplate(kPlayerSelectChangeTemplate, [](Scene& s) -> GameObject& {
        return BuildBurst(s, kPlayerSelectChangeTemplate, st::kWarm, 24, 5.0f);
    });
}

// The notice is a card along the bottom of the view, below the lowest button of the end-of-round
// and main menus and clear of every figure: a picture on its left, three words stacked on its right.
constexpr glm::vec2 kNoticeAt{0.0f, -6.68f};
// Around its center at y -6.68 the card reaches from -7.805 to -5.555, and 4.1 to either side.
constexpr glm::vec2 kNoticeSize{8.2f, 2.25f};
// Measured from the card's center, like the word positions below. The 2.4 wide glow placed here
// spans x -3.95 to -1.55, just inside the card's left side at -4.1.
constexpr glm::vec2 kPictureAt{-2.75f, 0.0f};
constexpr float kWordsX = 1.1f;
constexpr float kWordsWidth = 4.6f;
constexpr float kRowStep = 0.64f;
constexpr float kPictureScale = 0.33f;

// Each line is what appears at one of its three steps: a picture, a word, or both.
struct NoticeLine {
    std::string_view word;
    Icon icon = Icon::None;
    // Where the icon stands: in the picture's place, or in the word's row.
    bool iconAsPicture = true;
};

// Builds three hidden lines under the card and writes their handles through `lines`, whose entries
// point at the notice's own fields; this lets one function fill differently named sets. Labels and
// sprites made here also join the notice's fade lists, since anything left out would stay solid
// while the rest fades.
void NoticeLines(Page& page, GameObject& card, NewUnlock& notice, engine::ObjectHandle* lines[3],
                 const std::array<NoticeLine, 3>& content) {
    for (int index = 0; index < 3; ++index) {
        const NoticeLine& part = content[index];
        // Index 0, 1 and 2 give heights 0.64, 0 and -0.64, so the first line is on top and the
        // second level with the card's center.
        const glm::vec2 row{kWordsX, kRowStep * static_cast<float>(1 - index)};
        GameObject& line = Node(page.scene, "UnlockLine", card);
        if (!part.word.empty()) {
            engine::TextLabel& label = Word(page, line, part.word, row, index == 0 ? 0.62f : 0.5f, kWordsWidth,
                                            index == 0 ? st::kWarm : st::kText);
            label.sortingOrder = st::kNoticeOrder + 2;
            notice.fontsToFade.push_back(&label);
        }
        DrawIcon(page.scene, line, part.icon, part.iconAsPicture ? kPictureAt : row, part.iconAsPicture ? 1.3f : 0.55f,
                 st::kWarm);
        // Icons draw at the buttons' order; on the card they must stand over it, and fade with it.
        std::vector<engine::SpriteRenderer*> sprites;
        // Collected before anything else is hung under the line, so the single order set below
        // reaches the icon's sprites alone.
        line.GetComponentsInChildren(sprites);
        for (engine::SpriteRenderer* sprite : sprites) {
            sprite->sortingOrder = st::kNoticeOrder + 3;
            notice.spritesToFade.emplace_back(sprite);
        }
        line.SetActive(false);
        *lines[index] = line.Handle();
    }
}

// The character just won, one picture per number, with its number on a badge.
void NoticePictures(Scene& scene, GameObject& line, NewUnlock& notice) {
    GameObject& stage = Node(scene, "UnlockPicture", line, kPictureAt);
    // Opaque, and dim instead: it fades with the rest by its alpha.
    constexpr engine::Color kDimWarm{st::kWarm.r * 0.4f, st::kWarm.g * 0.4f, st::kWarm.b * 0.4f, 1.0f};
    GameObject& glow = Sprite(scene, "Glow", stage, {}, Shape(ShapeKind::Glow, {2.4f, 2.4f}), kDimWarm, st::kNoticeOrder + 1);
    notice.spritesToFade.emplace_back(glow.GetComponent<engine::SpriteRenderer>());
    // Sprites of every portrait join the fade list, hidden ones included, so whichever number is
    // shown fades with the card. The handles are pushed in number order, making the index the
    // character's number.
    for (int number = 0; number < kCharacterCount; ++number) {
        GameObject& picture = BuildCharacterPortrait(scene, stage, number, kPictureScale, st::kNoticeOrder + 4);
        std::vector<engine::SpriteRenderer*> sprites;
        picture.GetComponentsInChildren(sprites);
        for (engine::SpriteRenderer* sprite : sprites) notice.spritesToFade.emplace_back(sprite);
        picture.SetActive(false);
        notice.characterPictures.push_back(picture.Handle());
    }
    // Portraits start at order +4 and the badge sits at +12, which leaves +4 to +11 for a
    // portrait's own layers. The number goes one above the badge.
    GameObject& badge = Sprite(scene, "Badge", stage, {0.75f, -0.7f}, Shape(ShapeKind::Circle, {0.7f, 0.7f}), st::kWarm,
                               st::kNoticeOrder + 12);
    notice.spritesToFade.emplace_back(badge.GetComponent<engine::SpriteRenderer>());
    engine::TextLabel& number = Text(scene, badge, {}, "", 0.42f, st::kBackdrop, 0.7f);
    number.sortingOrder = st::kNoticeOrder + 13;
    notice.fontsToFade.push_back(&number);
    notice.characterNumber = &number;
}

void BuildUnlockNotice(Scene& scene, GameObject& parent) {
    Page page = NewPage(scene, "UnlockNotice", parent);
    auto& notice = page.root.AddComponent<NewUnlock>();
    GameObject& card = Sprite(scene, "Background", page.root, kNoticeAt, Rounded(kNoticeSize, 0.4f), st::kPanel,
                              st::kNoticeOrder);
    // Larger by 0.16 in both directions, so a rim of 0.08 shows on each side; the corner grows by
    // the same 0.08, from 0.4 to 0.48, to keep the rim even around the bends. As a child of the
    // card it is hidden with it, yet its lower order draws it behind.
    GameObject& edge = Sprite(scene, "Edge", card, {}, Rounded(kNoticeSize + glm::vec2(0.16f), 0.48f), st::kWarm,
                              st::kNoticeOrder - 1);
    card.SetActive(false);
    notice.background = card.Handle();
    notice.toFade.push_back(card.Handle());
    notice.spritesToFade.emplace_back(edge.GetComponent<engine::SpriteRenderer>());
    notice.color = st::kPanel;
    engine::ObjectHandle* character[3] = {&notice.unlock01, &notice.unlock02, &notice.unlock03};
    NoticeLines(page, card, notice, character, {{{"NEW"}, {"PLAYER"}, {"UNLOCKED"}}});
    // Must follow the call above, which fills unlock01; before that there is no line to resolve.
    // Coming later also lets the portraits keep their layered orders instead of being flattened to
    // the icons' one.
    NoticePictures(scene, *notice.unlock01.Get(), notice);
    engine::ObjectHandle* all[3] = {&notice.unlock01_kcode, &notice.unlock02_kcode, &notice.unlock03_kcode};
    NoticeLines(page, card, notice, all, {{{{}, Icon::Check}, {"PLAYER"}, {"UNLOCKED"}}});
    engine::ObjectHandle* relock[3] = {&notice.unlock01_relock, &notice.unlock02_relock, &notice.unlock03_relock};
    // The last line has no word and turns iconAsPicture off, so its cross is drawn at 0.55 in the
    // bottom word row, at (1.1, -0.64), while the lock takes the picture's place at 1.3.
    NoticeLines(page, card, notice, relock, {{{{}, Icon::Lock}, {"PLAYER"}, {{}, Icon::Cross, false}}});
}

InputManager& BuildInput(Scene& scene, MenusManager& menus) {
    // The loop includes the button layer itself, so overlapping buttons ignore one another too.
    for (int layer = 0; layer < kPhysicsLayers; ++layer) {
        scene.engine().physics().IgnoreLayerCollision(kButtonLayer, layer);
    }
    GameObject& object = scene.CreateObject("InputManager");
    auto& input = object.AddComponent<InputManager>();
    // One bit per layer: 1 shifted by 5 is 32, which selects the button layer and no other.
    input.mask = 1u << kButtonLayer;
    // Holds the menus by reference, so they must outlive the input component.
    input.menusManager = [&menus](const std::string& name) { menus.ButtonPressed(name); };
    object.AddComponent<TouchOnTouchScreens>();
    return input;
}

}  // namespace

MenuSceneParts BuildMenuScene(Scene& scene, GameObject& camera, MenusManager& menus) {
    Game(scene.engine()).menuPages = MenuPageTable();
    RegisterEffects(scene);
    MenuSceneParts parts;
    GameObject& root = Node(scene, "Menus", camera);
    BuildMenuBackground(scene, root, menus);

    auto& arrows = scene.CreateObject("ArrowHighlight").AddComponent<ArrowHighlight>();
    arrows.arrowPressParticle = kArrowPressTemplate;
    parts.arrows = &arrows;
    ScreenContext context{scene, root, menus, parts, arrows};
    // The list deduces a single function pointer type, so a new screen builder must have the same
    // signature as the others. They fill the parts through the context, which is why the record is
    // returned only after this loop.
    for (auto build : {BuildMainMenu, BuildPlayerSelectMenu, BuildChallengeMenu, BuildEndOfRoundMenu,
                       BuildLeaderboardsMenu, BuildCreditsMenu, BuildThanksMenu, BuildOptionsMenu, BuildVideoMenu,
                       BuildControlsMenu, BuildPauseMenu}) {
        build(context);
    }
    menus.fwumpMessages = kShareOpenings;
    BuildUnlockNotice(scene, root);
    BuildWideScreenFrame(scene, root, menus);
    menus.splash = BuildSplash(scene, root).Handle();
    parts.input = &BuildInput(scene, menus);
    return parts;
}
