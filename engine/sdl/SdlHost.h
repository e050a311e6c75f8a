// Implements the main loop a backend owns: Application's launch and background/foreground calls,
// Director::mainLoop, touches and keys through Director::queueTouch and queueKey; installs the
// GLView factory, the AudioEngine and the TextMeasurer.
// Lacks: downloads (main.cpp installs the HttpClient).
//
// SdlHost: the desktop main loop. runWindowed starts SDL, installs the SDL window factory
// (windows wearing the game's WindowLook: title, icon, bar colour),
// and the SDL sound player and SDL text measurer unless the caller already has, launches
// `app` (which makes its window through GLView::createWithRect), then runs frames until
// the window is closed or the game calls Director::end():
//   - mouse (left button) and finger input become touches in design points, the Escape,
//     Backspace and Back keys the Back key, Enter, Space, Tab, the arrows, P, D and F1
//     their own keys;
//   - game controllers are opened as they are plugged in and closed as they go; their A,
//     B, X, Start and d-pad become keys through keyForPadButton, and pushing the left
//     stick past half way taps the arrow key of that direction once;
//   - releasing F12 saves the frame on screen as a 960 × 640 PNG in the writable directory
//     (nextScreenshotPath: screenshot-1.png, screenshot-2.png, ...);
//   - releasing F11, or Enter pressed with Alt, switches full screen on or off, and
//     releasing F10 keeps the picture's proportions (bars beside it) or stretches it over
//     the window again (the game sees none of these keys);
//   - under kept proportions a mouse press or finger on a bar touches nothing, and a
//     touch on the picture lands on the design point shown there;
//   - the window takes the size, full-screen state and fit of WindowSettings once open,
//     and they are written back when the loop ends;
//   - minimising or hiding the window sends the app to the background, restoring or
//     showing it brings it back;
//   - while the director animates, a frame runs with the real time elapsed (at most 1/15 s)
//     and no sooner than the director's animation interval after the last (the first one
//     at once); while it does not, the loop sleeps on events and only redraws the last
//     frame when the window needs it.
// On leaving it tears the director, sounds, fonts and SDL down again.
#pragma once

#include "engine/Application.h"
#include "engine/WindowLook.h"

namespace eng {

// Returns 0 after a normal end, 1 when SDL, the window or the app could not start.
int runWindowed(Application& app, const WindowLook& look = {});

} // namespace eng
