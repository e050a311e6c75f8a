// DialogLook: what every dialog and panel of the game looks like, in one place: the font,
// the wood picture and how thick its frame is drawn, the colours of captions and headings,
// the board button their choices are made with. Used by PopupGame's dialogs, the cut-scenes
// (PopupScene), the controls list (HelpScreen) and the host's panels (HostPanel).
#pragma once

#include "app/AssetNames.h"
#include "engine/Geometry.h"
#include "engine/Label.h"
#include "ui/MButton.h"

#include <string>

namespace dialog_look {

inline constexpr const char* kFont = asset::font::kUi;
// The wood, a nine-slice picture with 40-point caps.
inline constexpr const char* kPicture = asset::picture::kDialogBackground;
inline constexpr eng::Rect kCaps = {40, 40, 560, 560};
// The caps drawn at 0.6: a frame 24 points thick on every dialog.
inline constexpr float kFrameScale = 0.6f;
inline constexpr eng::Color4B kCaptionColor = {41, 50, 33, 255};
inline constexpr eng::Color4B kHeadingColor = {214, 69, 55, 255};
// The board button of a dialog's or cut-scene's choice (Ok, Shop Game, Close, ...); its
// owner gives the priority and the callback.
inline const MButtonDef kChoiceButton = {
    asset::frame::kButton, asset::frame::kButtonPressed, {0.75f, 0.72f}, {0.755f, 0.73f}};

// A label in the dialogs' font, anchored at `anchor` (its middle by default) at `position`.
eng::Label* text(const std::string& content, float size, eng::Color4B color,
                 eng::Vec2 position = {}, eng::Vec2 anchor = {0.5f, 0.5f});

} // namespace dialog_look
