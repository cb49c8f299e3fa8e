/*
 * Turns an already built game scene into the trailer. BuildTrailerScene looks up the round, builds
 * a curtain, three title cards and the music layers under one object that stays with the camera,
 * and then registers a character template whose Player is a Trailer. TrailerParts carries the
 * titles and music from the scene to that character. Finally each entry of the round's player list
 * is pointed at the template, so whichever character is chosen, the round gets the trailer's.
 */
#include "content/trailer_content.h"

#include <stdexcept>
#include <string>

#include "content/characters/character_templates.h"
#include "content/menus/menu_builders.h"
#include "content/menus/menu_screens.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "game/round/gameplay_manager.h"
#include "presentation/fade_after_time.h"
#include "presentation/fade_in_out.h"
#include "presentation/flicker_texture.h"
#include "presentation/grow_to.h"
#include "presentation/if_then_destroy.h"
#include "presentation/platform_asset_swap.h"
#include "presentation/rotate_xyz.h"
#include "presentation/set_rendering_layer.h"
#include "presentation/stay_in_center_of_camera.h"
#include "presentation/trailer.h"
#include "presentation/trailer_titles.h"
#include "presentation/turn_off_after_x.h"
#include "presentation/turn_off_when_game_started.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using engine::ShapeSpec;
using namespace menu_builders;
namespace st = menu_style;

// The first character, the game's face.
constexpr int kTrailerCharacter = 0;
constexpr int kMusicLayers = 3;
// The curtain lies over the track and under the character; the cards over the play figures.
constexpr int kCurtainOrder = 90;
// The cards stack upwards from here: rays at 799, the logo from 800, the pop ring at 801, texts at
// 802 and the flash at 805, over everything else on the cards.
constexpr int kCardOrder = 800;
constexpr float kLogoGrowPerFrame = 0.025f;

// Copied into the template's lambda, so it holds handles and a reference to objects in the scene,
// not the objects themselves.
struct TrailerParts {
    std::vector<engine::ObjectHandle> music;
    engine::ComponentRef<TrailerTitles> titles;
};

// The order is set through a SetRenderingLayer component on the label's own object, which puts
// card texts two above the logo and one above the pop ring.
engine::TextLabel& CardText(Scene& scene, GameObject& parent, glm::vec2 at, const char* text, float size,
                            engine::Color color) {
    engine::TextLabel& label = Text(scene, parent, at, text, size, color, st::kColumnWidth - 0.6f);
    auto& layer = label.gameObject().AddComponent<SetRenderingLayer>();
    layer.sortingLayer = "Default";
    layer.sortingOrder = kCardOrder + 2;
    return label;
}

// The view dims until the scripted fwump, when the curtain goes.
void BuildCurtain(Scene& scene, GameObject& titles) {
    GameObject& curtain = FullScreenLayer(scene, "TrailerCurtain", titles, st::kShade.WithAlpha(0.55f), kCurtainOrder);
    curtain.AddComponent<IfThenDestroy>().ifTrailerDestroy = true;
}

// The game's name grows in over slow rays, with a flash as it lands.
GameObject& BuildFirstCard(Scene& scene, GameObject& titles) {
    // The cards stand at heights 1.4, -0.9 and -4.4 around the view's centre, with the prompt at
    // -5.4, so they can be up together without covering one another.
    GameObject& card = Node(scene, "TrailerTitle", titles, {0.0f, 1.4f});
    GameObject& rays = Node(scene, "Rays", card, {0.0f, 0.6f});
    rays.AddComponent<RotateXYZ>().zSpeed = 0.4f;
    // Three tall triangles 60 apart share one centre. The spin is on their parent, so they turn as
    // one and keep their spacing.
    for (const float turn : {0.0f, 60.0f, 120.0f}) {
        Sprite(scene, "Ray", rays, {}, Shape(ShapeKind::Triangle, {2.2f, 11.0f}), st::kSelection.WithAlpha(0.08f),
               kCardOrder - 1, turn);
    }
    GameObject& logo = Node(scene, "Logo", card);
    BuildLogo(scene, logo, {}, 1.3f, kCardOrder);
    auto& grow = logo.AddComponent<GrowTo>();
    grow.startAtZero = true;
    grow.speed = kLogoGrowPerFrame;
    GameObject& flash = FullScreenLayer(scene, "Flash", card, engine::colors::kWhite.WithAlpha(0.6f), kCardOrder + 5);
    auto& fade = flash.AddComponent<FadeAfterTime>();
    fade.speed = 0.4f;
    // Built inactive, like the other two cards; TrailerTitles gets their handles to bring them up.
    card.SetActive(false);
    return card;
}

// The promise, fading in, with a pop where it appears.
GameObject& BuildSecondCard(Scene& scene, GameObject& titles) {
    GameObject& card = Node(scene, "TrailerTitle2", titles, {0.0f, -0.9f});
    engine::TextLabel& line = CardText(scene, card, {}, "ONE TAP. ONE CLIMB.", 0.75f, st::kText);
    auto& fadeIn = line.gameObject().AddComponent<FadeInOut>();
    fadeIn.delay = true;
    // The line begins fully transparent, with a delay of zero before the fade.
    fadeIn.startingA = 0.0f;
    fadeIn.delayHowLong = 0.0f;
    fadeIn.speed = 0.6f;
    ShapeSpec ring = Shape(ShapeKind::Ring, {7.5f, 1.8f});
    ring.thickness = 0.08f;
    // The ring is wide and flat to surround the line of text, and TurnOffAfterX is left at its own
    // defaults.
    Sprite(scene, "Pop", card, {}, std::move(ring), st::kWarm, kCardOrder + 1).AddComponent<TurnOffAfterX>();
    card.SetActive(false);
    return card;
}

// What to press on this platform, blinking in step with the menus.
void BuildPrompt(Scene& scene, GameObject& parent) {
    auto& swap = parent.AddComponent<PlatformAssetSwap>();
    struct Variant {
        engine::ObjectHandle PlatformAssetSwap::*field;
        const char* text;
    };
    // Each variant pairs a field of PlatformAssetSwap with its text. All four labels are built at
    // the same spot and left inactive, since showing more than one would print them over each
    // other.
    for (const Variant& variant : {Variant{&PlatformAssetSwap::desktop, "PRESS SPACE"},
                                   Variant{&PlatformAssetSwap::mobile, "TAP TO PLAY"},
                                   Variant{&PlatformAssetSwap::nintendoSwitch, "PRESS A"},
                                   Variant{&PlatformAssetSwap::androidTV, "PRESS OK"}}) {
        engine::TextLabel& label = CardText(scene, parent, {}, variant.text, 0.5f, st::kSelection);
        label.gameObject().AddComponent<FlickerTexture>().globalFlicker = true;
        label.gameObject().SetActive(false);
        swap.*variant.field = label.gameObject().Handle();
    }
}

// The question, and a moment later what to press.
GameObject& BuildThirdCard(Scene& scene, GameObject& titles) {
    GameObject& card = Node(scene, "TrailerTitle3", titles, {0.0f, -4.4f});
    CardText(scene, card, {}, "HOW HIGH CAN YOU FWUMP?", 0.55f, st::kWarm);
    GameObject& prompt = Node(scene, "Prompt", card, {0.0f, -1.0f});
    BuildPrompt(scene, prompt);
    prompt.SetActive(false);
    // The timer sits on the card, not on the prompt, because the prompt is the thing that is off
    // until the 1.5 has passed.
    auto& later = card.AddComponent<TurnOffAfterX>();
    later.turnOn = true;
    later.howLong = 1.5f;
    later.turnOnWhat = prompt.Handle();
    card.SetActive(false);
    return card;
}

// Places where the music director's layers will sound; they wait switched off.
std::vector<engine::ObjectHandle> BuildMusicLayers(Scene& scene, GameObject& titles) {
    // The layers share one name, so their place in this list is what tells them apart.
    std::vector<engine::ObjectHandle> layers;
    for (int layer = 0; layer < kMusicLayers; ++layer) {
        GameObject& object = Node(scene, "TrailerMusicLayer", titles);
        object.AddComponent<TurnOffWhenGameStarted>();
        layers.push_back(object.Handle());
    }
    return layers;
}

GameObject& BuildTrailerCharacter(Scene& scene, const TrailerParts& parts) {
    // The factory adds a Trailer where the builder expects a Player, which is why the GetComponent
    // result below is used without a null check.
    GameObject& root = BuildPlayableCharacter(scene, kTrailerCharacter,
                                              [](GameObject& object) -> Player& { return object.AddComponent<Trailer>(); });
    Trailer& trailer = *root.GetComponent<Trailer>();
    trailer.trailerSkin = kTrailerCharacter;
    // No tutorial hint: the trailer shows the game, not how to play it.
    trailer.playerInstruct.clear();
    trailer.music = parts.music;
    trailer.titles = parts.titles;
    // Hung on the rotation indicator, so the sparks turn with it, 4.6 along its own y axis. The
    // indicator has to be set by BuildPlayableCharacter before this point.
    GameObject& effect = scene.CreateObject("AngleParticle", trailer.playerRotationIndicator.Get());
    effect.transform.localPosition = {0.0f, 4.6f, 0.0f};
    auto& sparks = effect.AddComponent<engine::ParticleSystem>();
    // The effect stays quiet when created and is started through trailer.angleParticle.
    sparks.playOnAwake = false;
    sparks.rateOverTime = 40.0f;
    sparks.startLifetime = {0.2f, 0.4f};
    sparks.startSpeed = {1.0f, 3.0f};
    sparks.startSize = {0.2f, 0.5f};
    sparks.startColor = st::kSelection;
    sparks.colorOverLifetime = true;
    sparks.colorAtEnd = st::kSelection.WithAlpha(0.0f);
    trailer.angleParticle = &sparks;
    return root;
}

// A missing object and an object without the component both end in the same exception. It is
// called before anything is created, so a failure leaves the scene as it was.
GameplayManager& RoundOf(Scene& scene) {
    GameObject* holder = scene.Find("GameplayManager");
    GameplayManager* round = holder ? holder->GetComponent<GameplayManager>() : nullptr;
    if (!round) throw std::logic_error("the trailer needs the game scene built first");
    return *round;
}

}  // namespace

void BuildTrailerScene(Scene& scene) {
    GameplayManager& round = RoundOf(scene);
    GameObject& titles = scene.CreateObject("Trailer Titles");
    titles.AddComponent<StayInCenterOfCamera>();
    BuildCurtain(scene, titles);
    auto& cards = titles.AddComponent<TrailerTitles>();
    cards.title = BuildFirstCard(scene, titles).Handle();
    cards.title2 = BuildSecondCard(scene, titles).Handle();
    cards.title3 = BuildThirdCard(scene, titles).Handle();
    TrailerParts parts;
    parts.titles = &cards;
    parts.music = BuildMusicLayers(scene, titles);
    // The lambda copies `parts` at this moment, so titles and music have to be filled in first;
    // later changes to `parts` would not reach the characters.
    scene.RegisterTemplate(kTrailerTemplate, [parts](Scene& s) -> GameObject& { return BuildTrailerCharacter(s, parts); });
    for (std::string& character : round.player) character = kTrailerTemplate;
}
