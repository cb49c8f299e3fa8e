/*
 * Plays an unlock notice from request to removal, one step per frame. Update first takes down a
 * finished notice, then runs Spell for a raised request, which locks input and reveals three lines
 * in turn. Once they have lingered, the request is cleared and Fade lowers the alpha until it sets
 * reset; the next Update then restores everything for another notice. The kinds of notice differ
 * in their lines but share one timer and one set of shown flags.
 */
#include "ui/new_unlock.h"

#include <algorithm>
#include <string>

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "ui/menus_manager.h"

namespace {

// Shows a line that is not shown yet; returns whether it did.
bool ShowOnce(const engine::ObjectHandle& line, bool& shownFlag) {
    if (shownFlag) return false;
    SetShown(line, true);
    shownFlag = true;
    return true;
}

}  // namespace

void NewUnlock::Start() { color.a = 1.0f; }

void NewUnlock::Update() {
    if (reset) TakeDown();
    NoticeRequests& requests = game().notice;
    const struct {
        bool& request;
        Lines lines;
    } notices[] = {
        {requests.playerUnlockParticle, {&unlock01, &unlock02, &unlock03}},
        {requests.playerUnlockParticle_kcode, {&unlock01_kcode, &unlock02_kcode, &unlock03_kcode}},
        {requests.playerUnlockParticle_relock, {&unlock01_relock, &unlock02_relock, &unlock03_relock}},
    };
    // Runs ahead of Spell and repeats until the first line is up, so the picture and number are in
    // place when it appears and stay put afterwards.
    if (requests.playerUnlockParticle && !unlock01now) ShowUnlockedCharacter();
    for (const auto& notice : notices) {
        // The request is tested first because Spell advances the shared timer.
        if (notice.request && Spell(notice.lines)) {
            fade = true;
            notice.request = false;
        }
    }
    if (fade) Fade();
}

void NewUnlock::ShowUnlockedCharacter() {
    const int number = game().save.currentChallenge;
    for (size_t picture = 0; picture < characterPictures.size(); ++picture) {
        SetShown(characterPictures[picture], static_cast<int>(picture) == number);
    }
    if (engine::TextLabel* label = characterNumber.Get()) label->text = std::to_string(number);
}

void NewUnlock::TakeDown() {
    for (const engine::ObjectHandle* object :
         {&background, &unlock01, &unlock02, &unlock03, &unlock01_kcode, &unlock02_kcode, &unlock03_kcode,
          &unlock01_relock, &unlock02_relock, &unlock03_relock}) {
        SetShown(*object, false);
    }
    unlock01now = unlock02now = unlock03now = false;
    // Alpha returns to 1 before ApplyAlpha, so the hidden objects are opaque when next shown.
    color.a = 1.0f;
    timer = 0;
    ApplyAlpha();
    game().notice = {};
    game().menu.disableTouch = false;
    reset = false;
}

bool NewUnlock::Spell(const Lines& lines) {
    game().menu.disableTouch = true;
    SetShown(background, true);
    timer += time().deltaTime;
    if (timer >= kLineInterval) {
        // The || stops at the first success, so at most one line appears per frame. With the
        // default times the lines come at about 0.25, 0.5 and 0.75 s, and the linger ends at 2.5
        // s.
        if (ShowOnce(*lines.first, unlock01now) || ShowOnce(*lines.second, unlock02now)) {
            timer = 0;
            PlaySound(game(), &AudioManager::PlayMenuSelect);
        } else if (ShowOnce(*lines.third, unlock03now)) {
            // The linger is counted from the second line, so the third does not restart the timer.
            PlaySound(game(), &AudioManager::PlayMenuSelect);
        }
    }
    return timer >= howLongToLinger;
}

void NewUnlock::Fade() {
    // Held through the fade too: the lock lasts until the notice is down, whoever else lets go.
    game().menu.disableTouch = true;
    // fadeSpeed is the length of the fade in seconds, so a larger value is slower: at 2, a frame
    // of 0.02 s takes off 0.01.
    color.a -= time().deltaTime / fadeSpeed;
    ApplyAlpha();
    if (color.a < 0.0f) {
        reset = true;
        fade = false;
    }
}

void NewUnlock::ApplyAlpha() {
    // The last step can carry the alpha below zero, so the drawn value is clamped.
    const float alpha = std::max(color.a, 0.0f);
    for (const engine::ObjectHandle& handle : toFade) {
        engine::GameObject* object = handle.Get();
        if (engine::SpriteRenderer* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr) {
            sprite->color = color.WithAlpha(alpha);
        }
    }
    for (const auto& ref : fontsToFade) {
        if (engine::TextLabel* label = ref.Get()) label->color.a = alpha;
    }
    for (const auto& ref : spritesToFade) {
        if (engine::SpriteRenderer* sprite = ref.Get()) sprite->color.a = alpha;
    }
}
