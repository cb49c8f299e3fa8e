#include "content/menus/menu_scene.h"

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
constexpr glm::vec2 kFullScreen{st::kFullWidth, 2.0f * st::kHalfHeight};

// Phrases that open the shared text; the best distance follows each.
const std::vector<std::string> kShareOpenings = {
    "Fwump! I climbed",
    "One tap at a time, I made it",
    "Look how high I fwumped:",
    "Beat this climb:",
};

// Dark field with faint corridor walls, and specks drifting up the way the climb goes.
void BuildMenuBackground(Scene& scene, GameObject& parent, MenusManager& menus) {
    GameObject& background = Sprite(scene, "MenuBackground", parent, {}, Shape(ShapeKind::Rectangle, kFullScreen),
                                    st::kBackdrop, st::kBackgroundOrder);
    for (const float side : {-1.0f, 1.0f}) {
        Sprite(scene, "Wall", background, {side * (st::kColumnWidth * 0.5f + 0.2f), 0.0f},
               Shape(ShapeKind::Rectangle, {0.4f, kFullScreen.y}), st::kStripe, st::kBackgroundOrder + 1);
    }
    for (int row = 0; row < 6; ++row) {
        Sprite(scene, "Chevron", background, {0.0f, -6.5f + 2.6f * static_cast<float>(row)},
               Shape(ShapeKind::Triangle, {2.4f, 0.9f}), st::kStripe, st::kBackgroundOrder + 1);
    }
    GameObject& specks = Node(scene, "Specks", background, {0.0f, -st::kHalfHeight});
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
    drift.maxParticles = 80;
    drift.useUnscaledTime = true;
    menus.menu_Background = background.Handle();
}

// Screens wider than an upright phone see the track's surroundings dimmed, with an edge line.
void BuildWideScreenFrame(Scene& scene, GameObject& parent, MenusManager& menus) {
    GameObject& frame = Node(scene, "WideScreenFrame", parent);
    const float edge = st::kColumnWidth * 0.5f + 0.1f;
    const float sideWidth = st::kFullWidth * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        Sprite(scene, "Side", frame, {side * (edge + sideWidth * 0.5f), 0.0f},
               Shape(ShapeKind::Rectangle, {sideWidth, kFullScreen.y}), st::kFrameSide, st::kFrameOrder);
        Sprite(scene, "Edge", frame, {side * edge, 0.0f}, Shape(ShapeKind::Rectangle, {0.06f, kFullScreen.y}),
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
    root.AddComponent<DestroyAfter>().seconds = 0.6f;
    return root;
}

void RegisterEffects(Scene& scene) {
    scene.RegisterTemplate(kArrowPressTemplate, [](Scene& s) -> GameObject& {
        return BuildBurst(s, kArrowPressTemplate, st::kSelection, 10, 3.0f);
    });
    scene.RegisterTemplate(kPlayerSelectChangeTemplate, [](Scene& s) -> GameObject& {
        return BuildBurst(s, kPlayerSelectChangeTemplate, st::kWarm, 24, 5.0f);
    });
}

// Three lines shown one after another on a band across the screen.
void NoticeLines(Page& page, GameObject& band, NewUnlock& notice, engine::ObjectHandle* lines[3],
                 std::initializer_list<std::pair<std::string_view, Icon>> content) {
    int index = 0;
    for (const auto& [word, icon] : content) {
        const float y = 1.3f - 1.3f * static_cast<float>(index);
        GameObject& line = Node(page.scene, "UnlockLine", band, {0.0f, y});
        if (!word.empty()) {
            engine::TextLabel& label = Word(page, line, word, {}, index == 0 ? 0.9f : 0.7f, 8.0f,
                                            index == 0 ? st::kWarm : st::kText);
            label.sortingOrder = st::kNoticeOrder + 2;
            notice.fontsToFade.push_back(&label);
        }
        DrawIcon(page.scene, line, icon, {}, 0.9f, st::kWarm);
        line.SetActive(false);
        *lines[index++] = line.Handle();
    }
}

void BuildUnlockNotice(Scene& scene, GameObject& parent) {
    Page page = NewPage(scene, "UnlockNotice", parent);
    auto& notice = page.root.AddComponent<NewUnlock>();
    GameObject& band = Sprite(scene, "Background", page.root, {}, Shape(ShapeKind::Rectangle, {st::kFullWidth, 4.6f}),
                              st::kPanel, st::kNoticeOrder);
    band.SetActive(false);
    notice.background = band.Handle();
    notice.toFade.push_back(band.Handle());
    notice.color = st::kPanel;
    engine::ObjectHandle* character[3] = {&notice.unlock01, &notice.unlock02, &notice.unlock03};
    NoticeLines(page, band, notice, character, {{"NEW", Icon::None}, {"PLAYER", Icon::None}, {"UNLOCKED", Icon::None}});
    engine::ObjectHandle* all[3] = {&notice.unlock01_kcode, &notice.unlock02_kcode, &notice.unlock03_kcode};
    NoticeLines(page, band, notice, all, {{{}, Icon::Check}, {"PLAYER", Icon::None}, {"UNLOCKED", Icon::None}});
    engine::ObjectHandle* relock[3] = {&notice.unlock01_relock, &notice.unlock02_relock, &notice.unlock03_relock};
    NoticeLines(page, band, notice, relock, {{{}, Icon::Lock}, {"PLAYER", Icon::None}, {{}, Icon::Cross}});
}

InputManager& BuildInput(Scene& scene, MenusManager& menus) {
    for (int layer = 0; layer < kPhysicsLayers; ++layer) {
        scene.engine().physics().IgnoreLayerCollision(kButtonLayer, layer);
    }
    GameObject& object = scene.CreateObject("InputManager");
    auto& input = object.AddComponent<InputManager>();
    input.mask = 1u << kButtonLayer;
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
