// DialogLook: what every dialog and panel of the game looks like, in one place: the font,
// the wood picture and how thick its frame is drawn, the colours of captions and headings.
// Used by PopupGame's dialogs, the controls list (HelpScreen) and the host's panels
// (HostPanel).
#pragma once

#include "engine/Geometry.h"

namespace dialog_look {

inline constexpr const char* kFont = "fonts/HoboStd.ttf";
// The wood, a nine-slice picture with 40-point caps.
inline constexpr const char* kPicture = "Image/dialog-background.png";
inline constexpr eng::Rect kCaps = {40, 40, 560, 560};
// The caps drawn at 0.6: a frame 24 points thick on every dialog.
inline constexpr float kFrameScale = 0.6f;
inline constexpr eng::Color4B kCaptionColor = {41, 50, 33, 255};
inline constexpr eng::Color4B kHeadingColor = {214, 69, 55, 255};

} // namespace dialog_look
