#pragma once

#include <glm/vec2.hpp>

#include "engine/render/color.h"

// The look shared by every menu screen: one column the width of an upright phone, dark panels,
// a cyan selection and a warm accent, drawn above the track and below the transition cover.
namespace menu_style {

// Half the visible height of the camera; the column is the track's 9-unit corridor.
inline constexpr float kHalfHeight = 8.0f;
inline constexpr float kColumnWidth = 9.0f;
// A full-screen layer at scale 1: wider than the usual screens; FullScreenLayer stretches it over any other.
inline constexpr float kFullWidth = 60.0f;
inline constexpr glm::vec2 kFullScreen{kFullWidth, 2.0f * kHalfHeight};

// Drawing order, back to front; the cover starts at 900.
inline constexpr int kBackgroundOrder = 650;
inline constexpr int kDimOrder = 690;
inline constexpr int kPanelOrder = 700;
inline constexpr int kMarkerOrder = 710;
inline constexpr int kButtonOrder = 720;
inline constexpr int kIconOrder = 730;
inline constexpr int kFlashOrder = 735;
inline constexpr int kTextOrder = 740;
inline constexpr int kLitOrder = 745;
inline constexpr int kEffectOrder = 760;
inline constexpr int kNoticeOrder = 860;
inline constexpr int kFrameOrder = 880;
inline constexpr int kSplashOrder = 885;
inline constexpr int kSplashFadeOrder = 895;

inline constexpr engine::Color kBackdrop{0.045f, 0.05f, 0.08f, 1.0f};
inline constexpr engine::Color kStripe{0.075f, 0.085f, 0.13f, 1.0f};
inline constexpr engine::Color kPanel{0.09f, 0.1f, 0.15f, 0.96f};
inline constexpr engine::Color kButton{0.14f, 0.16f, 0.24f, 1.0f};
inline constexpr engine::Color kButtonEdge{0.24f, 0.27f, 0.38f, 1.0f};
inline constexpr engine::Color kSelection{0.3f, 0.88f, 1.0f, 1.0f};
inline constexpr engine::Color kFlash{1.0f, 1.0f, 1.0f, 0.3f};
inline constexpr engine::Color kText{0.95f, 0.96f, 1.0f, 1.0f};
inline constexpr engine::Color kDimText{0.62f, 0.66f, 0.78f, 1.0f};
inline constexpr engine::Color kAccent{1.0f, 0.42f, 0.62f, 1.0f};
inline constexpr engine::Color kWarm{1.0f, 0.78f, 0.3f, 1.0f};
inline constexpr engine::Color kShade{0.0f, 0.0f, 0.02f, 0.72f};
inline constexpr engine::Color kFrameSide{0.02f, 0.022f, 0.035f, 0.55f};

inline constexpr glm::vec2 kButtonSize{6.4f, 1.05f};
inline constexpr glm::vec2 kSmallButtonSize{1.1f, 1.1f};
inline constexpr glm::vec2 kWideButtonSize{5.0f, 1.0f};
// Between the entries of a column of buttons.
inline constexpr float kColumnGap = 0.3f;
inline constexpr glm::vec2 kArrowSize{0.9f, 0.9f};
inline constexpr float kCorner = 0.28f;
inline constexpr float kEdge = 0.07f;
inline constexpr float kSelectionEdge = 0.14f;
inline constexpr float kWordSize = 0.5f;
inline constexpr float kTitleSize = 0.95f;
inline constexpr float kTitleY = 6.3f;
// Keeps a word inside its button with a margin on either side.
inline constexpr float kWordMargin = 0.8f;

}  // namespace menu_style
