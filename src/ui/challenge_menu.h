#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_component.h"
#include "save/saved_data.h"
#include "engine/core/object_handle.h"
#include "engine/core/routine.h"
#include "engine/render/color.h"
#include "engine/render/shape_mesh.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
}  // namespace engine

// The challenge page of the menus: left and right pick one of the twelve challenges (kept in
// the saved `currentChallenge`), and the page shows its number, best time and preview. Each
// change covers the preview with static and locks input for a moment.
//
// The lock is released by a timed routine, so this component must sit on an object that stays
// active while the page is shown and hidden (the menu component's own object).
class ChallengeMenu : public GameComponent {
public:
    // Input lock and static noise after each change.
    static constexpr float kChangeSeconds = 0.4f;
    // A best time that means "not completed".

    // What the frame over the preview looks like.
    struct Sprite {
        engine::ShapeSpec shape;
        engine::Color color;
    };

    engine::ComponentRef<engine::TextLabel> currentChallengeText;
    engine::ComponentRef<engine::TextLabel> currentChallengeTime;
    // Its words are localized elsewhere; shown while the challenge has no best time.
    engine::ObjectHandle currentChallengeTimeIncomplete;
    // One preview per challenge, indexed by challenge number; entry 0 is never shown.
    std::vector<engine::ObjectHandle> challengeVideos;
    engine::ComponentRef<engine::SpriteRenderer> frameTop;
    // 0: at rest; 1: while the preview changes.
    std::array<Sprite, 2> frameTops;
    engine::ObjectHandle challengeStatic;

    // "9.50"; empty for a challenge not completed or a number out of range.
    static std::string BestTimeText(const SavedData& save, int challenge);

    void ChallengeLeft();
    void ChallengeRight();
    void RefreshChallengeMenu();
    void FrameTopOn();

    // Runs the action of a pressed button of this page; false for a name that is not one of
    // them. Ignored while input is locked, as every button is.
    bool Press(std::string_view buttonName);

private:
    engine::Routine FrameTopOff(float seconds);
    void ShowFrameTop(std::size_t look);
    void Changed();
};
