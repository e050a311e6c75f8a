// ScriptedFrame: the length of every frame a run driven by the automation advances, the
// script driver's and its random player's alike. Fixed, so the same seed and script give the
// same replies on any machine.
#pragma once

inline constexpr double kScriptedFrameSeconds = 1.0 / 60.0;
