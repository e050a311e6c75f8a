// Implements the main loop a backend owns, handed to the browser's animation frames: Application's
// launch and background/foreground calls, Director::mainLoop, touches and keys through
// Director::queueTouch and queueKey; installs the GLView factory, the AudioEngine and the
// TextMeasurer.
// Lacks: game controllers, screenshots, the full-screen and fit keys and window settings of the
// desktop; downloads (WebMain.cpp installs the HttpClient).
//
// WebHost: the browser's main loop. runInBrowser installs the canvas view factory, the Web
// Audio player and the canvas text measurer, launches `app` (which makes its view through
// GLView::createWithRect), then hands the frames to the browser's animation frames and
// returns at once; the browser keeps calling back until the game calls Director::end().
//   - the mouse's left button and the first finger on the canvas become touches in design
//     points; every press also unlocks the sound;
//   - Escape and Backspace become the Back key, Enter, Space, Tab, the arrows, P, D and F1
//     their own keys;
//   - the browser's back gesture or button becomes the Back key too (the page keeps a
//     history entry of its own on top for it), and a phone's first touch asks for full
//     screen;
//   - the page being hidden sends the app to the background, shown brings it back;
//   - each frame runs with the real time elapsed, at most 0.1 s (unless fast-forwarded or
//     held, below), and leaves the number of frames run so far in the page body's
//     data-frames attribute (0 from the launch on), the milliseconds spent in them (drawing
//     included) in data-busy-ms.
// `app` must outlive the game (a static, or one made with new and never deleted).
#pragma once

#include "engine/Application.h"

#include <string>

namespace eng {

void runInBrowser(Application& app);

// From the next browser frame on, runs `framesPerBrowserFrame` game frames of exactly 1/60 s
// in each (only the last one drawn), whatever the real time; 0 goes back to real time. For runs of
// the whole game in tests and benchmarks.
void setFastForward(int framesPerBrowserFrame);

// Holds the game's clock (true): the browser frames then run no game frame and draw nothing
// new, and the game moves only by runHeldFrames, so a test can take a picture at an exact
// game frame whatever the machine's speed. false goes back to the browser's frames.
void holdFrames(bool held);

// While held: runs `count` game frames of exactly 1/60 s at once, only the last one drawn.
void runHeldFrames(int count);

// Draws the current frame again without running the game (once the pictures a frame asked
// for have decoded, say).
void redrawFrame();

// Hands `json` to the page as a "nuggetrush-message" DOM event on the document, the text in
// the event's detail. The page plays the platform's part of the message bridge.
void sendToPage(const std::string& json);

} // namespace eng
