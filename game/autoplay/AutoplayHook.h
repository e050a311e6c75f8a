// AutoplayHook: hands the input over to an Autoplayer for every frame from now on, through
// the Director's before-frame callback, or takes it back. Used by the headless driver's
// `autoplay on|off` and the window's --autoplay; the game itself never calls it.
#pragma once

#include <string>

// Starts a fresh autoplayer that plays from whatever screen is showing.
void startAutoplay();
// Gives the input back; a no-op when no autoplayer plays.
void stopAutoplay();
// "on" or "off"; anything else changes nothing and returns the problem to report.
std::string switchAutoplay(const std::string& word);
