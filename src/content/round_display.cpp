/*
 * Builds the figures shown over play and the marks on the track, and hands a GameplayManager what
 * it needs to drive them: handles to groups, the labels that carry the numbers, and the names of
 * templates. BuildRoundDisplay runs the steps in order, sharing one Words helper that gathers the
 * translatable labels into a single TranslateThis component. Figures are children of the display
 * object in screen space, while the two round indicators stand at the scene's root in world space.
 * Groups and indicators start inactive.
 */
#include "content/round_display.h"

#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/round/friend_score_marker.h"
#include "content/pickups/pickup_templates.h"
#include "game/round/gameplay_manager.h"
#include "presentation/expand_contract.h"
#include "ui/translate_this.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::TextLabel;

// The corridor's width: the marks run from wall to wall.
constexpr float kTrackWidth = 9.0f;
// Marks lie under the walls, so their ends tuck in; their words stay above every piece.
constexpr int kMarkGlowOrder = 12;
// The starting piece draws its field at 10 and 11 and its walls at 20 and 21, so the glow at 12
// and the line at 13 fall between the two.
constexpr int kMarkLineOrder = 13;
// One above the 21 of the starting piece's wall stripes. The words begin at x = -3.95, over a wall
// that spans -4.7 to -3.5, so a lower order would hide their start.
constexpr int kMarkLabelOrder = 22;
constexpr int kBeatOrder = 140;
// Over the barrier and the hints, under the transition cover.
constexpr int kPlateOrder = 700;
constexpr int kFigureOrder = 710;
// The banner takes this order and its word the next, 721, so the word is not covered by its own
// background.
constexpr int kFlasherOrder = 720;

constexpr Color kFigureColor{0.95f, 0.97f, 1.0f, 1.0f};
constexpr Color kCaptionColor{0.62f, 0.68f, 0.8f, 1.0f};
constexpr Color kPlateColor = engine::colors::kDarkField.WithAlpha(0.6f);
constexpr Color kBestColor{1.0f, 0.8f, 0.28f, 1.0f};
constexpr Color kLastColor{0.5f, 0.78f, 1.0f, 1.0f};
constexpr Color kFriendColor{0.36f, 0.95f, 0.72f, 1.0f};
constexpr Color kMakerColor{1.0f, 0.42f, 0.78f, 1.0f};

// Camera-local heights of the figures: the mode's own figure at the top during play, the rest
// of the statistics below it once the round is over.
constexpr float kMainFigureY = 6.4f;
// The banner is 0.72 tall, so its top edge lies at 5.05 + 0.36 = 5.41, right at the lower edge of
// the main plate, 6.4 - 1.0 = 5.4.
constexpr float kFlasherY = 5.05f;
constexpr float kRowY = 3.3f;
constexpr float kRowIconRise = 0.7f;
constexpr float kRowX = 2.2f;
constexpr float kBestY = 1.8f;
constexpr float kBestCaptionRise = 0.6f;

constexpr float kMainFontSize = 1.6f;
constexpr float kRowFontSize = 0.85f;
constexpr float kBestFontSize = 0.95f;
constexpr float kCaptionFontSize = 0.45f;
constexpr float kMarkFontSize = 0.42f;

engine::ShapeSpec Shape(ShapeKind kind, glm::vec2 size, float cornerRadius = 0.1f) {
    engine::ShapeSpec shape;
    shape.kind = kind;
    shape.size = size;
    shape.cornerRadius = cornerRadius;
    return shape;
}

// `at` is local to the parent and z stays 0, so what covers what is settled by sortingOrder alone.
GameObject& AddChild(Scene& scene, GameObject& parent, const char* name, glm::vec2 at) {
    GameObject& child = scene.CreateObject(name, &parent);
    child.transform.localPosition = {at.x, at.y, 0.0f};
    return child;
}

// onScreen is true for what is pinned to the view and false for the marks, which have to keep
// their height on the track. Pieces of one group need the same value, or they would drift apart.
engine::SpriteRenderer& AddSprite(GameObject& object, const engine::ShapeSpec& shape, Color color, int order,
                                  bool onScreen) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(shape, color);
    sprite.sortingOrder = order;
    sprite.screenSpace = onScreen;
    return sprite;
}

TextLabel& AddLabel(GameObject& object, const std::string& text, float fontSize, Color color, int order,
                    bool onScreen) {
    auto& label = object.AddComponent<TextLabel>(text, fontSize);
    label.color = color;
    label.sortingOrder = order;
    label.screenSpace = onScreen;
    return label;
}

// The words of the display, kept in the saved language.
class Words {
public:
    // The component sits on an object of its own in the scene, so it outlasts this helper, which
    // is a local of BuildRoundDisplay and keeps only a reference.
    explicit Words(Scene& scene) : translate(scene.CreateObject("Round Display Words").AddComponent<TranslateThis>()) {}

    // Pointers to members let one function serve each word: for "LAST", lookAfter names
    // BUTTON_LAST and labels names TRANSLATE_LAST.
    TextLabel& Add(TextLabel& label, bool TranslateThis::*lookAfter, TranslateThis::Labels TranslateThis::*labels) {
        // Setting the flag again is harmless, which matters because several labels can share one
        // word.
        translate.*lookAfter = true;
        (translate.*labels).push_back(&label);
        return label;
    }
    // Four labels come through here: the two best captions, the flasher's word and the best mark's
    // word.
    TextLabel& Best(TextLabel& label) { return Add(label, &TranslateThis::BUTTON_BEST, &TranslateThis::TRANSLATE_BEST); }

private:
    TranslateThis& translate;
};

// ---- Figures over play ----

struct Figure {
    // References to objects the scene holds, so a Figure can be dropped once its handle and label
    // have been given to the round.
    GameObject& group;
    TextLabel& number;
};

// The number gets a child of its own, leaving the group free to hold a plate, icon or caption
// beside it, all reached through one handle.
Figure AddFigure(Scene& scene, GameObject& display, const char* name, glm::vec2 at, float fontSize, Color color) {
    GameObject& group = AddChild(scene, display, name, at);
    GameObject& number = AddChild(scene, group, "Number", {0.0f, 0.0f});
    // Each round's reset shows the groups it wants.
    group.SetActive(false);
    return {group, AddLabel(number, "0", fontSize, color, kFigureOrder, true)};
}

// The figure that stays up during play sits on a plate, so it reads over any piece.
Figure AddMainFigure(Scene& scene, GameObject& display, const char* name) {
    Figure figure = AddFigure(scene, display, name, {0.0f, kMainFigureY}, kMainFontSize, kFigureColor);
    // Created after the number but still drawn beneath it, since 700 sorts below 710.
    GameObject& plate = AddChild(scene, figure.group, "Plate", {0.0f, 0.0f});
    AddSprite(plate, Shape(ShapeKind::RoundedRectangle, {4.8f, 2.0f}, 0.5f), kPlateColor, kPlateOrder, true);
    return figure;
}

// A clock face: the time figures' sign, the same in every language.
void AddClockIcon(Scene& scene, GameObject& group) {
    GameObject& icon = AddChild(scene, group, "Clock", {0.0f, kRowIconRise});
    engine::ShapeSpec ring = Shape(ShapeKind::Ring, {0.5f, 0.5f});
    ring.thickness = 0.07f;
    AddSprite(icon, ring, kCaptionColor, kFigureOrder, true);
    // The hand is 0.18 tall and centred 0.08 up, so it runs from -0.01 to 0.17: from the middle of
    // the ring towards twelve.
    GameObject& hand = AddChild(scene, icon, "Hand", {0.0f, 0.08f});
    AddSprite(hand, Shape(ShapeKind::Rectangle, {0.06f, 0.18f}), kCaptionColor, kFigureOrder, true);
}

// An arrow up: one fwump, one push.
void AddFwumpIcon(Scene& scene, GameObject& group) {
    GameObject& icon = AddChild(scene, group, "Fwump", {0.0f, kRowIconRise});
    AddSprite(icon, Shape(ShapeKind::Triangle, {0.46f, 0.4f}), kCaptionColor, kFigureOrder, true);
}

// The icon builder is a plain function that receives the figure's group, so the sign belongs to
// the same group as its number.
Figure AddRowFigure(Scene& scene, GameObject& display, const char* name, float x, void (*icon)(Scene&, GameObject&)) {
    Figure figure = AddFigure(scene, display, name, {x, kRowY}, kRowFontSize, kFigureColor);
    icon(scene, figure.group);
    return figure;
}

// The best figure with its caption; it pulses once the round has set a new best.
Figure AddBestFigure(Scene& scene, GameObject& display, const char* name, Words& words) {
    Figure figure = AddFigure(scene, display, name, {0.0f, kBestY}, kBestFontSize, kBestColor);
    GameObject& caption = AddChild(scene, figure.group, "Caption", {0.0f, kBestCaptionRise});
    words.Best(AddLabel(caption, "BEST", kCaptionFontSize, kBestColor, kFigureOrder, true));
    return figure;
}

// The survival best figure passes false for `enabled`, so its pulse waits to be switched on; the
// flasher passes true and is held back by its inactive object instead.
void AddPulse(GameObject& object, float low, float high, float speed, bool enabled) {
    auto& pulse = object.AddComponent<ExpandContract>();
    pulse.useGlobal = false;
    pulse.lowScale = low;
    pulse.highScale = high;
    pulse.speed = speed;
    pulse.SetEnabled(enabled);
}

// Each figure is wired twice, the group's handle for showing it and the label for writing it. Both
// have to come from the same Figure, or the round would update one number while showing another.
void BuildSurvivalFigures(Scene& scene, GameObject& display, GameplayManager& round, Words& words) {
    const Figure score = AddMainFigure(scene, display, "Score");
    const Figure time = AddRowFigure(scene, display, "Time", -kRowX, AddClockIcon);
    const Figure fwumps = AddRowFigure(scene, display, "Fwumps", kRowX, AddFwumpIcon);
    const Figure best = AddBestFigure(scene, display, "Best Distance", words);
    AddPulse(best.group, 1.0f, 1.12f, 0.004f, false);
    round.statsUI_CurrentScore = score.group.Handle();
    round.statsUI_CurrentTime = time.group.Handle();
    round.statsUI_TotalFwumps = fwumps.group.Handle();
    round.statsUI_Best_Distance = best.group.Handle();
    round.currentRoundScoreText = &score.number;
    round.currentRoundTimeText = &time.number;
    round.currentRoundFwumpsText = &fwumps.number;
    round.bestDistanceText = &best.number;
}

// Same pattern, wired to the challenge fields. The time takes the plated place at the top, there
// is no score figure, the single row figure is centred at x = 0, and the best figure has no pulse.
void BuildChallengeFigures(Scene& scene, GameObject& display, GameplayManager& round, Words& words) {
    const Figure time = AddMainFigure(scene, display, "Challenge Time");
    const Figure fwumps = AddRowFigure(scene, display, "Challenge Fwumps", 0.0f, AddFwumpIcon);
    const Figure best = AddBestFigure(scene, display, "Challenge Best Time", words);
    // Shares the best time's group and exact position, so it starts hidden; shown together, the
    // word and the number would print over each other.
    GameObject& incomplete = AddChild(scene, best.group, "Incomplete", {0.0f, 0.0f});
    TextLabel& incompleteLabel = AddLabel(incomplete, "INCOMPLETE", kCaptionFontSize * 1.3f, kCaptionColor,
                                          kFigureOrder, true);
    words.Add(incompleteLabel, &TranslateThis::BUTTON_INCOMPLETE, &TranslateThis::TRANSLATE_INCOMPLETE);
    incomplete.SetActive(false);
    round.statsUI_challenge_CurrentTime = time.group.Handle();
    round.statsUI_challenge_TotalFwumps = fwumps.group.Handle();
    round.statsUI_challenge_Best_Time = best.group.Handle();
    round.currentRoundTimeText_challenge = &time.number;
    round.currentRoundFwumpsText_challenge = &fwumps.number;
    round.besttimeText_challenge = &best.number;
    round.besttimeText_challengeIncomplete = &incompleteLabel;
}

// A gold banner under the score from the moment the best is passed.
GameObject& BuildBestScoreFlasher(Scene& scene, GameObject& display, Words& words) {
    GameObject& flasher = AddChild(scene, display, "Best Score Flasher", {0.0f, kFlasherY});
    // The corner radius of 0.36 is half the height of 0.72, which rounds the ends fully.
    AddSprite(flasher, Shape(ShapeKind::RoundedRectangle, {2.6f, 0.72f}, 0.36f), kBestColor, kFlasherOrder, true);
    GameObject& word = AddChild(scene, flasher, "Word", {0.0f, 0.0f});
    words.Best(AddLabel(word, "BEST", kCaptionFontSize * 1.1f, engine::colors::kDarkField, kFlasherOrder + 1, true));
    AddPulse(flasher, 0.92f, 1.08f, 0.008f, true);
    flasher.SetActive(false);
    return flasher;
}

void AddEdgeDrift(Scene& scene, GameObject& flasher, const char* name, float x) {
    GameObject& edge = AddChild(scene, flasher, name, {x, 8.5f});
    auto& drift = edge.AddComponent<engine::ParticleSystem>();
    drift.screenSpace = true;
    drift.sortingOrder = kPlateOrder;
    drift.shape = engine::EmissionShape::Box;
    drift.boxSize = {0.5f, 0.1f};
    // The specks start at rest, so gravityModifier is what carries them down the edge.
    drift.startSpeed = 0.0f;
    drift.gravityModifier = 1.2f;
    drift.rateOverTime = 9.0f;
    drift.startLifetime = {1.2f, 1.8f};
    drift.startSize = {0.05f, 0.1f};
    drift.startColor = kLastColor.WithAlpha(0.35f);
    drift.colorOverLifetime = true;
    drift.colorAtEnd = kLastColor.WithAlpha(0.0f);
    // At 9 a second and at most 1.8 s of life, about 16 specks exist at once, so the cap of 24
    // does not thin the stream.
    drift.maxParticles = 24;
}

// Faint specks streaming down the screen's edges while the player is under way: the climb felt.
GameObject& BuildBeatFlasher(Scene& scene, GameObject& display) {
    GameObject& flasher = AddChild(scene, display, "Beat Flasher", {0.0f, 0.0f});
    // Inset by 0.3, the emitters sit at x = -4.2 and 4.2; with a box 0.5 wide, the specks stay
    // within the track's half width of 4.5.
    AddEdgeDrift(scene, flasher, "Left", -kTrackWidth * 0.5f + 0.3f);
    AddEdgeDrift(scene, flasher, "Right", kTrackWidth * 0.5f - 0.3f);
    flasher.SetActive(false);
    return flasher;
}

// ---- Marks on the track ----

struct MarkLook {
    Color color;
    // Tells marks apart without relying on colour: the best round's line is solid, while the last
    // round's and the score marks' are dashed.
    bool dashed;
};

// Everything is laid out around the mark's own origin, so moving the mark moves line, glow and
// word together. The label is returned for the caller to translate or fill in.
TextLabel& AddMarkLine(Scene& scene, GameObject& mark, const MarkLook& look, const std::string& word) {
    GameObject& glow = AddChild(scene, mark, "Glow", {0.0f, 0.0f});
    AddSprite(glow, Shape(ShapeKind::Rectangle, {kTrackWidth, 0.5f}), look.color.WithAlpha(0.12f), kMarkGlowOrder,
              false);
    constexpr int kDashes = 12;
    // 9 / 12 = 0.75 for each dash; a piece covers 60% of that, 0.45, which leaves gaps of 0.3.
    constexpr float kDashStep = kTrackWidth / kDashes;
    if (look.dashed) {
        for (int dash = 0; dash < kDashes; ++dash) {
            // The half step centres each dash in its slot: the first lies at -4.5 + 0.375 = -4.125
            // and the last at 4.125, so the row is even about the track's middle.
            GameObject& piece = AddChild(scene, mark, "Dash", {-kTrackWidth * 0.5f + kDashStep * (dash + 0.5f), 0.0f});
            AddSprite(piece, Shape(ShapeKind::Rectangle, {kDashStep * 0.6f, 0.09f}), look.color, kMarkLineOrder, false);
        }
    } else {
        GameObject& line = AddChild(scene, mark, "Line", {0.0f, 0.0f});
        AddSprite(line, Shape(ShapeKind::Rectangle, {kTrackWidth, 0.09f}), look.color, kMarkLineOrder, false);
    }
    GameObject& name = AddChild(scene, mark, "Label", {-kTrackWidth * 0.5f + 0.55f, 0.36f});
    TextLabel& label = AddLabel(name, word, kMarkFontSize, look.color, kMarkLabelOrder, false);
    // Keeps the start of the word in place however long the translated text is.
    label.alignment = engine::TextAlignment::Left;
    return label;
}

// The label comes back through `label` because the return value is the mark itself. The mark is
// given no parent, so it does not move with the display.
GameObject& BuildIndicator(Scene& scene, const char* name, const MarkLook& look, TextLabel*& label,
                           const std::string& word) {
    GameObject& mark = scene.CreateObject(name);
    label = &AddMarkLine(scene, mark, look, word);
    mark.SetActive(false);
    return mark;
}

// Sparks thrown along the line where a mark was passed, left behind on the track.
void RegisterBeat(Scene& scene, const char* name, Color color) {
    // The lambda runs later, when the template is built, and keeps `name` as a bare pointer.
    // Callers have to pass strings that last, such as the constants in the header.
    scene.RegisterTemplate(name, [name, color](Scene& builder) -> GameObject& {
        GameObject& beat = builder.CreateObject(name);
        auto& sparks = beat.AddComponent<engine::ParticleSystem>();
        sparks.sortingOrder = kBeatOrder;
        sparks.looping = false;
        sparks.duration = 1.0f;
        // With no steady rate, the single burst of 70 is the whole effect, and maxParticles is
        // just large enough to hold it.
        sparks.rateOverTime = 0.0f;
        sparks.bursts = {{0.0f, 70, 1, 0.01f}};
        sparks.shape = engine::EmissionShape::Box;
        sparks.boxSize = {kTrackWidth, 0.1f};
        sparks.randomDirection = true;
        sparks.startSpeed = {1.0f, 4.5f};
        sparks.startLifetime = {0.4f, 1.0f};
        sparks.startSize = {0.08f, 0.2f};
        sparks.startColor = {color, engine::colors::kWhite};
        sparks.colorOverLifetime = true;
        sparks.colorAtEnd = color.WithAlpha(0.0f);
        sparks.sizeAtEnd = 0.3f;
        sparks.simulationSpace = engine::SimulationSpace::World;
        sparks.maxParticles = 70;
        return beat;
    });
}

// `beat` is a template's name, not an object, and is kept as a bare pointer like `name`.
// BuildMarks registers both beats before the marks that refer to them.
void RegisterScoreMark(Scene& scene, const char* name, Color color, const char* beat) {
    scene.RegisterTemplate(name, [name, color, beat](Scene& builder) -> GameObject& {
        GameObject& mark = builder.CreateObject(name);
        auto& marker = mark.AddComponent<FriendScoreMarker>();
        marker.mFriendName = &AddMarkLine(builder, mark, {color, true}, "");
        marker.beatScoreParticle = beat;
        // SetData shows it, once it knows where it stands.
        mark.SetActive(false);
        return mark;
    });
}

void BuildMarks(Scene& scene, GameplayManager& round, Words& words) {
    // Null only until BuildIndicator fills them in; both are dereferenced below, so the indicators
    // have to be built before the words are added.
    TextLabel* bestWord = nullptr;
    TextLabel* lastWord = nullptr;
    round.bestRoundIndicator =
        BuildIndicator(scene, "Best Round Indicator", {kBestColor, false}, bestWord, "BEST").Handle();
    round.lastRoundIndicator =
        BuildIndicator(scene, "Last Round Indicator", {kLastColor, true}, lastWord, "LAST").Handle();
    words.Best(*bestWord);
    words.Add(*lastWord, &TranslateThis::BUTTON_LAST, &TranslateThis::TRANSLATE_LAST);

    RegisterBeat(scene, kBestRoundBeatTemplate, kBestColor);
    RegisterBeat(scene, kLastRoundBeatTemplate, kLastColor);
    round.bestRoundBeatParticle = kBestRoundBeatTemplate;
    round.lastRoundBeatParticle = kLastRoundBeatTemplate;
    // A friend's mark bursts like the last mark; the maker's has colours of its own.
    RegisterScoreMark(scene, kFriendScoreTemplate, kFriendColor, kLastRoundBeatTemplate);
    // The line is drawn in kMakerColor, but the burst is the best round's, so its sparks come in
    // kBestColor.
    RegisterScoreMark(scene, kMakerScoreTemplate, kMakerColor, kBestRoundBeatTemplate);
    round.friendScorePrefab = kFriendScoreTemplate;
    round.orvoScorePrefab = kMakerScoreTemplate;
}

}  // namespace

// ---- Effect countdowns ----

// In the effects' order, each in its pickup's colour. Effects never overlap (no pickup comes while
// one runs), so they share one place: beside the score, with the pickup's own face above the time.
constexpr Color kCountdownColors[kPowerUpEffectCount] = {
    {0.35f, 0.85f, 1.0f, 1.0f}, {0.6f, 1.0f, 0.55f, 1.0f}, {1.0f, 0.35f, 0.9f, 1.0f},
    {1.0f, 0.75f, 0.3f, 1.0f},  {0.75f, 0.6f, 1.0f, 1.0f},
};
// The backing is 1.7 wide and spans x = 2.65 to 4.35: clear of the main plate, which ends at 2.4,
// and inside the track's edge at 4.5.
constexpr glm::vec2 kCountdownAt{3.5f, kMainFigureY};
constexpr float kBadgeRise = 0.42f;
constexpr float kBadgeScale = 0.5f;
constexpr float kTimeDrop = 0.5f;
constexpr float kCountdownFontSize = 0.5f;

void BuildCountdowns(Scene& scene, GameObject& display, GameplayManager& round) {
    // One index ties together the effect, its colour and the round's powerUps entry, so all three
    // have to keep the same order.
    for (size_t i = 0; i < kPowerUpEffectCount; ++i) {
        const std::string name = std::string(kPowerUpEffects[i].name) + " Countdown";
        GameObject& group = AddChild(scene, display, name.c_str(), kCountdownAt);
        AddSprite(group, Shape(ShapeKind::RoundedRectangle, {1.7f, 2.0f}, 0.4f), kCountdownColors[i].WithAlpha(0.3f),
                  kPlateOrder, true);
        GameObject& badge = BuildEffectBadge(scene, group, kPowerUpEffects[i].effect, kFigureOrder);
        // Set after BuildEffectBadge returns, so these replace whatever placement it gave the
        // badge: half size and 0.42 above the group's centre, with the time 0.5 below it.
        badge.transform.localPosition = {0.0f, kBadgeRise, 0.0f};
        badge.transform.localScale = glm::vec3(kBadgeScale);
        GameObject& time = AddChild(scene, group, "Time", {0.0f, -kTimeDrop});
        TextLabel& number = AddLabel(time, "", kCountdownFontSize, kFigureColor, kFigureOrder, true);
        group.SetActive(false);
        round.powerUps[i].countdownParent = group.Handle();
        round.powerUps[i].countdownActual = &number;
    }
}

// Each call builds a fresh set and overwrites the fields in `round` without removing an earlier
// set.
engine::ObjectHandle BuildRoundDisplay(Scene& scene, GameplayManager& round) {
    Words words(scene);
    GameObject& display = scene.CreateObject("Round Display");
    BuildSurvivalFigures(scene, display, round, words);
    BuildChallengeFigures(scene, display, round, words);
    round.bestScoreFlasher = BuildBestScoreFlasher(scene, display, words).Handle();
    round.beatFlasher = BuildBeatFlasher(scene, display).Handle();
    BuildMarks(scene, round, words);
    BuildCountdowns(scene, display, round);
    return display.Handle();
}
