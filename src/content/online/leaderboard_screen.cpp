/*
 * Builds the parts of the leaderboards page: a global and a friends list of hidden rows, the
 * board's icon, an error screen and a line for the user's id. The builders create objects and pass
 * handles and component pointers to the manager and the menu component, which work with them from
 * then on. The manager has to exist before the lists, since they append their rows to its vectors.
 * DrawAboveTheRound comes last, as it shifts only what the page already holds.
 */
#include "content/online/leaderboard_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/game_context.h"
#include "online/leaderboard_entry.h"
#include "online/leaderboard_icon_swap.h"
#include "online/leaderboards_manager.h"
#include "online/online_services.h"
#include "ui/menus_manager.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using namespace menu_builders;
namespace st = menu_style;

// Lists and error screen are centred here, below the middle of the page; row and column positions
// are offsets from this point.
constexpr glm::vec2 kListCentre{0.0f, -0.4f};
constexpr glm::vec2 kListSize{7.8f, 8.4f};
// Ten rows: as many as the most any service answers with.
constexpr int kRows = 10;
// Rows run downwards from here: the tenth is centred at 2.75 - 9 * 0.68 = -3.37, still inside the
// panel's half height of 4.2. More rows or a larger step must keep to that.
constexpr float kFirstRowY = 2.75f;
constexpr float kRowStep = 0.68f;
constexpr glm::vec2 kRowSize{7.3f, 0.58f};
constexpr float kRowText = 0.36f;
constexpr float kRankX = -3.3f;
constexpr float kNameX = -2.6f;
constexpr float kScoreX = 3.3f;
constexpr float kHeaderY = 3.55f;
// The round's figures stay up behind this screen; they draw up to this order.
constexpr int kRoundFiguresTop = 721;

engine::TextLabel& RowText(Scene& scene, GameObject& row, float x, engine::TextAlignment alignment, float width,
                           engine::Color color) {
    engine::TextLabel& label = Text(scene, row, {x, 0.0f}, "", kRowText, color, width);
    label.alignment = alignment;
    return label;
}

// A row: its own-record mark behind rank, name and score. Hidden until a record fills it.
LeaderboardEntry& BuildRow(Scene& scene, GameObject& list, int index) {
    // Index 0 is the top row, so the order of building is the order of the ranks.
    GameObject& row = Node(scene, "LeaderboardRow", list, {0.0f, kFirstRowY - kRowStep * static_cast<float>(index)});
    auto& entry = row.AddComponent<LeaderboardEntry>();
    GameObject& highlight =
        Sprite(scene, "Own", row, {}, Rounded(kRowSize, 0.2f), st::kSelection.WithAlpha(0.22f), st::kMarkerOrder);
    // The mark is switched off on its own, so that showing the row does not also mark it as the
    // user's record.
    highlight.SetActive(false);
    entry.mHighlight = highlight.Handle();
    entry.mRank = &RowText(scene, row, kRankX, engine::TextAlignment::Left, 0.8f, st::kDimText);
    entry.mUser = &RowText(scene, row, kNameX, engine::TextAlignment::Left, 3.9f, st::kText);
    entry.mScore = &RowText(scene, row, kScoreX, engine::TextAlignment::Right, 2.0f, st::kWarm);
    row.SetActive(false);
    return entry;
}

// Appends to `rows` from the top down, so a second call with the same vector would leave twenty
// entries in it.
GameObject& BuildList(Page& page, const char* name, std::vector<LeaderboardsManager::Row>& rows) {
    GameObject& list = Sprite(page.scene, name, page.root, kListCentre, Rounded(kListSize), st::kPanel, st::kPanelOrder);
    for (int index = 0; index < kRows; ++index) rows.push_back(&BuildRow(page.scene, list, index));
    return list;
}

// A climb for distances, a clock face for times; the survival board's until a round says.
void BuildBoardIcon(Scene& scene, GameObject& parent) {
    // The icon hangs on the page rather than on a list, so it stays when the lists are swapped.
    // That is why the list's centre is added by hand: -3.3 + 0.25 = -3.05 across and -0.4 + 3.55 =
    // 3.15 up.
    GameObject& object = Sprite(scene, "BoardIcon", parent, {kListCentre.x + kRankX + 0.25f, kListCentre.y + kHeaderY},
                                Shape(ShapeKind::Triangle, {0.5f, 0.42f}), st::kSelection, st::kIconOrder);
    auto& swap = object.AddComponent<LeaderBoard_IconSwap>();
    swap.distance = Shape(ShapeKind::Triangle, {0.5f, 0.42f});
    swap.time = Shape(ShapeKind::Ring, {0.5f, 0.5f});
    swap.time.thickness = 0.1f;
    swap.icon = object.GetComponent<engine::SpriteRenderer>();
}

// No words needed: the world with a cross through it says there is no list to be had.
GameObject& BuildErrorScreen(Scene& scene, GameObject& parent) {
    GameObject& error = Node(scene, "LeaderboardError", parent, kListCentre);
    Sprite(scene, "Backing", error, {}, Shape(ShapeKind::Circle, {3.0f, 3.0f}), st::kButton, st::kButtonOrder);
    DrawIcon(scene, error, Icon::Globe, {}, 2.0f, st::kDimText);
    DrawIcon(scene, error, Icon::Cross, {0.8f, -0.8f}, 1.1f, st::kAccent);
    // Hidden at first; the manager gets its handle.
    error.SetActive(false);
    return error;
}

}  // namespace

void DrawAboveTheRound(Page& page) {
    std::vector<engine::Renderer*> parts;
    // Hidden rows, the friends list and the error screen must be lifted too, or they would appear
    // beneath the backdrop when shown later.
    page.root.GetComponentsInChildren(parts, true);
    // A part at kPanelOrder lands on 723, one above the backdrop at 722, and the parts keep their
    // order among themselves. A second call would lift them again.
    const int lift = kRoundFiguresTop + 2 - st::kPanelOrder;
    for (engine::Renderer* part : parts) part->sortingOrder += lift;
    // Made after the parts are collected, so the lift does not apply to it.
    Sprite(page.scene, "Backdrop", page.root, {}, Shape(ShapeKind::Rectangle, {st::kFullWidth, 2.0f * st::kHalfHeight}),
           st::kBackdrop, kRoundFiguresTop + 1);
}

LeaderboardsManager& BuildLeaderboardsManager(Scene& scene, GameObject& parent) {
    GameObject& object = Node(scene, "LeaderboardsManager", parent);
    auto& manager = object.AddComponent<LeaderboardsManager>();
    // Without online services the manager keeps its own default for this setting.
    if (const OnlineServices* online = Game(scene.engine()).Services().online.get()) {
        manager.manualOrvoScore = online->configuration.manualOrvoScore;
    }
    return manager;
}

void BuildLeaderboardLists(Page& page, MenusManager& menus, LeaderboardsManager& manager) {
    menus.leaderboardGlobal = BuildList(page, "LeaderboardGlobal", manager.globalEntries).Handle();
    menus.leaderboardFriends = BuildList(page, "LeaderboardFriends", manager.friendEntries).Handle();
    // Both lists share one place, so only the global one starts visible.
    menus.leaderboardFriends->SetActive(false);
    BuildBoardIcon(page.scene, page.root);
    manager.errorScreen = BuildErrorScreen(page.scene, page.root).Handle();
    // Centred 0.3 below the panel's lower edge: -0.4 - 4.2 - 0.3 = -4.9.
    engine::TextLabel& id = Text(page.scene, page.root, {0.0f, kListCentre.y - kListSize.y * 0.5f - 0.3f}, "", 0.3f,
                                 st::kDimText, st::kColumnWidth - 1.0f);
    manager.userIdText = &id;
}
