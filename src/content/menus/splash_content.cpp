/*
 * Builds the splash: a backdrop, the studio's animated mark with its sound, a second screen with
 * the game's logo and three short how-to clips, and a black layer above them for fading. Each
 * animation is a function that draws the picture for a given time and remembers nothing between
 * calls; ClipObject attaches it to a clip player. BuildSplash puts the parts together and leaves
 * their handles in SplashSpecial, with the second screen hidden at the start.
 */
#include "content/menus/splash_content.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "content/audio/audio_scene.h"
#include "content/menus/menu_builders.h"
#include "content/menus/menu_screens.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/clip_canvas.h"
#include "engine/render/clip_player.h"
#include "engine/render/sprite_renderer.h"
#include "ui/splash_timeline.h"
#include "ui/video_starter.h"

namespace {

using engine::ClipCanvas;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ShapeKind;
using namespace menu_builders;
namespace st = menu_style;

constexpr glm::vec2 kHowToSize{5.6f, 3.2f};
// Both the length of a how-to clip and the time base of its motion, so a change alters the speed
// while each clip still shows its whole movement.
constexpr float kHowToSeconds = 0.9f;
// The aim swings between these angles, as in play.
constexpr float kAimLimit = 55.0f;

// Fast at first and slow at the end: halfway through, the result is already 0.75. The clamp gives
// 0 before the start and 1 after the end, so callers can pass times outside the range.
float Ease(float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - k) * (1.0f - k);
}

// The studio's mark: a ring opening out, three chevrons climbing into it, then its letters.
void DrawStudioLogo(ClipCanvas& canvas, float seconds) {
    const float ring = Ease(seconds / 0.6f) * 3.2f;
    canvas.Circle({0.0f, 0.8f}, ring * 0.5f, st::kAccent);
    // A disc in the backdrop's colour turns the one below into a ring 0.22 thick, which works only
    // over a backdrop of that colour. The max keeps the radius from going negative while the ring
    // is still tiny.
    canvas.Circle({0.0f, 0.8f}, std::max(ring * 0.5f - 0.22f, 0.0f), st::kBackdrop);
    for (int chevron = 0; chevron < 3; ++chevron) {
        // The chevrons start at 0.35, 0.5 and 0.65 s and take half a second each, so the last one
        // rests at 1.15 s.
        const float start = 0.35f + 0.15f * static_cast<float>(chevron);
        const float rise = Ease((seconds - start) / 0.5f);
        if (rise <= 0.0f) continue;
        // Each begins 1.2 below its resting height and closes that distance as `rise` reaches 1;
        // the resting heights are -0.2, 0.35 and 0.9.
        const float y = -0.2f + 0.55f * static_cast<float>(chevron) + (1.0f - rise) * -1.2f;
        engine::ShapeSpec arrow = Shape(ShapeKind::Triangle, {1.3f, 0.5f});
        canvas.Fill(arrow, {0.0f, y}, st::kSelection.WithAlpha(rise));
    }
    // The letters fade in from 1.0 to 1.5 s, so a shorter clip would cut them off.
    const float letters = Ease((seconds - 1.0f) / 0.5f);
    if (letters > 0.0f) canvas.Text("KV", {0.0f, -1.6f}, 1.0f, st::kText.WithAlpha(letters));
}

void DrawCharacter(ClipCanvas& canvas, glm::vec2 at) {
    canvas.Circle(at, 0.42f, st::kSelection);
    canvas.Circle(at + glm::vec2(-0.14f, 0.08f), 0.07f, st::kBackdrop);
    canvas.Circle(at + glm::vec2(0.14f, 0.08f), 0.07f, st::kBackdrop);
}

// The aim swings from side to side...
void DrawAim(ClipCanvas& canvas, float seconds) {
    const glm::vec2 body{0.0f, -0.6f};
    // One full sine period per clip: the aim starts and ends upright and reaches 55 degrees after
    // a quarter, at 0.225 s.
    const float degrees = kAimLimit * std::sin(seconds / kHowToSeconds * 6.2832f);
    // Zero degrees points straight up and positive angles lean left, as the minus sign turns x
    // negative.
    const glm::vec2 heading{-std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))};
    for (int dot = 1; dot <= 4; ++dot) canvas.Circle(body + heading * (0.4f + 0.3f * static_cast<float>(dot)), 0.07f, st::kWarm);
    DrawCharacter(canvas, body);
}

// ...the meter pulses...
void DrawMeter(ClipCanvas& canvas, float seconds) {
    // Keeps the level between 0 and 1. It makes one and a half swings per clip, starting and
    // ending at half and first full at 0.15 s.
    const float level = 0.5f + 0.5f * std::sin(seconds / kHowToSeconds * 6.2832f * 1.5f);
    canvas.Rectangle({1.4f, 0.0f}, {0.34f, 2.4f}, st::kButtonEdge);
    // Centre and height change together so that the bottom stays at -1.2: at level 0.5 the bar is
    // 1.2 high, centred on -0.6, and ends at 0.
    canvas.Rectangle({1.4f, -1.2f + 1.2f * level}, {0.26f, 2.4f * level}, st::kAccent);
    DrawCharacter(canvas, {-0.6f, -0.6f});
}

// ...and a tap sends the character up, puffing.
void DrawFwump(ClipCanvas& canvas, float seconds) {
    const float t = Ease(seconds / kHowToSeconds);
    const glm::vec2 body{0.5f * t, -1.0f + 1.8f * t};
    for (int puff = 0; puff < 3; ++puff) {
        const float back = 0.3f + 0.3f * static_cast<float>(puff);
        // The puffs trail behind the body, nearly along its path from (0, -1) to (0.5, 0.8), and
        // fade from 0.8 to 0.4. The character is drawn after them and covers most of the nearest
        // one.
        canvas.Circle(body - glm::vec2(0.18f, 0.6f) * back * 1.6f, 0.16f - 0.04f * static_cast<float>(puff),
                      st::kAccent.WithAlpha(0.8f * (1.0f - t * 0.5f)));
    }
    DrawCharacter(canvas, body);
}

GameObject& ClipObject(Scene& scene, const char* name, GameObject& parent, glm::vec2 at, glm::vec2 size, float length,
                       engine::ClipPlayer::DrawFrame draw) {
    GameObject& object = Node(scene, name, parent, at);
    // Shown only once set up, so that it starts playing when it is shown.
    object.SetActive(false);
    auto& clip = object.AddComponent<engine::ClipPlayer>();
    clip.size = size;
    clip.length = length;
    clip.playOnAwake = true;
    clip.drawFrame = std::move(draw);
    // Above the second screen's logo, which uses the first two orders over the backdrop, and above
    // the strip behind the how-to clips.
    clip.sortingOrder = st::kSplashOrder + 3;
    object.SetActive(true);
    return object;
}

GameObject& BuildSecondScreen(Scene& scene, GameObject& splash) {
    GameObject& second = Node(scene, "SplashSecond", splash);
    BuildLogo(scene, second, {0.0f, 2.6f}, 1.15f, st::kSplashOrder + 1);
    GameObject& strip = Sprite(scene, "HowTo", second, {0.0f, -3.2f}, Rounded(kHowToSize + glm::vec2(0.3f)), st::kPanel,
                               st::kSplashOrder + 2);
    auto& playlist = strip.AddComponent<VideoStarter>();
    // The list keeps this order: aim, meter, tap. All three clips lie at the same spot on the
    // strip, so they are meant to be seen one at a time.
    for (auto draw : {DrawAim, DrawMeter, DrawFwump}) {
        playlist.videos.push_back(ClipObject(scene, "HowToClip", strip, {}, kHowToSize, kHowToSeconds, draw).Handle());
    }
    second.SetActive(false);
    return second;
}

}  // namespace

GameObject& BuildSplash(Scene& scene, GameObject& parent) {
    GameObject& splash = Node(scene, "Splash", parent);
    FullScreenLayer(scene, "Backdrop", splash, st::kBackdrop, st::kSplashOrder);
    auto& run = splash.AddComponent<SplashSpecial>();

    GameObject& logo = Node(scene, "SplashLogo", splash);
    // The clip is a child of the logo node, so hiding that node hides the picture too. The sound
    // is attached to the clip object, which is why the two handles below differ.
    GameObject& clip = ClipObject(scene, "SplashLogoClip", logo, {}, {8.0f, 8.0f}, SplashSpecial::kLogoSeconds,
                                  DrawStudioLogo);
    constexpr float kLogoSoundVolume = 0.8f;
    AttachSceneSound(clip, "splashUlvaneSound", kLogoSoundVolume, SceneSoundStart::AtOnce);
    run.splashUlvane = logo.Handle();
    run.splashUlvaneSound = clip.Handle();
    run.splashSecond = BuildSecondScreen(scene, splash).Handle();

    // At 895 the fade lies above the clips at 888 and still below the transition cover, which
    // starts at 900.
    GameObject& fade = FullScreenLayer(scene, "SplashFade", splash, engine::colors::kBlack, st::kSplashFadeOrder);
    run.splashFadeTexture = fade.GetComponent<engine::SpriteRenderer>();
    return splash;
}
