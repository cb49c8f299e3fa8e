/*
 * Runs the challenge page: a pressed arrow button changes the saved challenge number, raises the
 * matching arrow request and redraws the page. Each redraw, whether from a change or a direct
 * refresh, also locks input and covers the preview, and a timed routine undoes both.
 */
#include "ui/challenge_menu.h"

#include <cstdio>
#include <string>

#include "audio/audio_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "save/save_manager.h"
#include "ui/arrow_highlight.h"
#include "ui/menus_manager.h"

std::string ChallengeMenu::BestTimeText(const SavedData& save, int challenge) {
    const float* stored = save.ChallengeBestTime(challenge);
    // Both cases give an empty text, which RefreshChallengeMenu reads as the cue to show the
    // incomplete label.
    if (!stored || *stored == kNeverWon) return {};
    const float best = *stored;
    // A point as the decimal separator in every language.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(best));
    return text;
}

void ChallengeMenu::ChallengeLeft() {
    int& current = game().save.currentChallenge;
    // Wraps at the low end: 5 becomes 4, while 1, or a stored number below it, becomes
    // kChallengeCount.
    current = current < 2 ? kChallengeCount : current - 1;
    game().arrows.challenge_Left = true;
    Changed();
}

void ChallengeMenu::ChallengeRight() {
    int& current = game().save.currentChallenge;
    // Wraps at the high end: kChallengeCount, or a stored number above it, becomes 1.
    current = current < kChallengeCount ? current + 1 : 1;
    game().arrows.challenge_Right = true;
    Changed();
}

void ChallengeMenu::Changed() {
    game().menu.challengeMenu_Selected = 1;
    RefreshChallengeMenu();
    PlaySound(game(), &AudioManager::PlayMenuMove);
}

void ChallengeMenu::RefreshChallengeMenu() {
    FrameTopOn();
    const int current = game().save.currentChallenge;
    SetText(currentChallengeText, std::to_string(current));
    // A number out of range leaves the time and the incomplete label as they were; only the number
    // text changes.
    if (current >= 1 && current <= kChallengeCount) {
        const std::string best = BestTimeText(game().save, current);
        SetText(currentChallengeTime, best);
        SetShown(currentChallengeTimeIncomplete, best.empty());
    }
    // Hides every preview first, so none stays visible from the earlier challenge, whichever it
    // was. The index is then checked against the list's own size, since the list may be shorter
    // than the challenge count.
    for (const engine::ObjectHandle& video : challengeVideos) SetShown(video, false);
    if (current >= 0 && current < static_cast<int>(challengeVideos.size())) {
        SetShown(challengeVideos[static_cast<std::size_t>(current)], true);
    }
}

void ChallengeMenu::FrameTopOn() {
    // Set before the routine starts; FrameTopOff releases this lock after kChangeSeconds and puts
    // the resting frame back.
    game().menu.disableTouch = true;
    ShowFrameTop(1);
    SetShown(challengeStatic, true);
    StartRoutine(FrameTopOff(kChangeSeconds));
}

engine::Routine ChallengeMenu::FrameTopOff(float seconds) {
    co_await engine::Seconds(seconds);
    game().menu.disableTouch = false;
    ShowFrameTop(0);
    SetShown(challengeStatic, false);
}

void ChallengeMenu::ShowFrameTop(std::size_t look) {
    engine::SpriteRenderer* frame = frameTop.Get();
    if (!frame) return;
    frame->shape = frameTops[look].shape;
    frame->color = frameTops[look].color;
}

bool ChallengeMenu::Press(std::string_view buttonName) {
    if (buttonName == "Button_Challenge_Left") {
        // While input is locked the press is dropped but still reported as handled, because the
        // name does belong to this page.
        if (!game().menu.disableTouch) ChallengeLeft();
        return true;
    }
    if (buttonName == "Button_Challenge_Right") {
        if (!game().menu.disableTouch) ChallengeRight();
        return true;
    }
    return false;
}
