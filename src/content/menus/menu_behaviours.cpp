/*
 * Small behaviours that the menus attach to their objects: two timers, a label fitter, a column
 * layout and a choice of touch input. They share no state with each other. The timers run on
 * unscaled time and so go on while the game is paused. The fitter and the column work out their
 * result anew every frame, so a changed text or a hidden entry needs no notice to them.
 */
#include "content/menus/menu_behaviours.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/text_label.h"
#include "ui/input_manager.h"
#include "ui/menus_manager.h"

namespace {

// Advances of Noto Sans Bold in ems, as a safe average of capitals and digits.
constexpr float kNarrowAdvance = 0.68f;
constexpr float kSpaceAdvance = 0.28f;
constexpr float kWideAdvance = 1.0f;

// The code point at `at`, moving `at` past it; broken bytes read as one narrow character.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    // The first byte tells how many bytes follow, and each of those adds six bits: E4 B8 AD gives
    // 0x4E2D. At least one byte is used up per call, so a loop over the text ends, and a sequence
    // cut short stops at the end of the text. The position must lie inside the text.
    const auto lead = static_cast<unsigned char>(text[at++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t point = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
    for (; extra > 0 && at < text.size(); --extra) point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
    return point;
}

bool IsWide(char32_t point) {
    return (point >= 0x2E80 && point <= 0x9FFF) || (point >= 0xAC00 && point <= 0xD7AF) ||
           (point >= 0xF900 && point <= 0xFAFF) || (point >= 0xFF00 && point <= 0xFFEF);
}

}  // namespace

// Starting from zero gives an object that is shown again its full time.
void HideAfter::OnEnable() { shownFor = 0; }

// Counted on the wall clock: an arrow lit in the pause menu still goes out.
void HideAfter::Update() {
    shownFor += time().unscaledDeltaTime;
    if (shownFor >= seconds) gameObject().SetActive(false);
}

void DestroyAfter::Update() {
    age += time().unscaledDeltaTime;
    // The age stays past the limit, so the mark is checked to avoid asking for destruction twice.
    if (age >= seconds && !gameObject().IsMarkedForDestruction()) scene().Destroy(gameObject());
}

// "A 1" at size 2 counts 0.68 + 0.28 + 0.68 ems, a width of 3.28.
float FitLabelWidth::EstimatedWidth(std::string_view utf8, float fontSize) {
    float ems = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t point = NextCodePoint(utf8, at);
        ems += point == U' ' ? kSpaceAdvance : IsWide(point) ? kWideAdvance : kNarrowAdvance;
    }
    return ems * fontSize;
}

void FitLabelWidth::Update() {
    const engine::TextLabel* text = label.Get();
    if (!text) return;
    const float width = EstimatedWidth(text->text, text->fontSize);
    // Text that fits keeps scale 1 and is never enlarged; a width of 5 with a limit of 4 gives
    // 0.8. The estimate ignores the current scale, so the result does not drift from frame to
    // frame.
    const float scale = width > maxWidth ? maxWidth / width : 1.0f;
    text->gameObject().transform.localScale = {scale, scale, 1.0f};
}

// The first pass measures the shown entries, the second places them. Two entries of height 1 with
// a gap of 0.2 around 0 take 2.2, so they start at 1.1 and sit at 0.6 and -0.6.
void MenuColumn::Update() {
    float total = 0;
    int shown = 0;
    for (const Entry& entry : entries) {
        const engine::GameObject* object = entry.object.Get();
        if (!object || !object->ActiveSelf()) continue;
        total += entry.height;
        ++shown;
    }
    // Without the lower limit a column with nothing shown would count a negative gap.
    total += gap * static_cast<float>(std::max(shown - 1, 0));
    float top = centreY + total * 0.5f;
    for (const Entry& entry : entries) {
        engine::GameObject* object = entry.object.Get();
        if (!object || !object->ActiveSelf()) continue;
        object->transform.localPosition.y = top - entry.height * 0.5f;
        top -= entry.height + gap;
    }
}

void TouchOnTouchScreens::Start() {
    if (auto* input = gameObject().GetComponent<InputManager>()) {
        input->useTouch = game().menu.platform_android || game().menu.platform_ios || game().menu.platform_switch;
    }
}
