// Loudness: how loud a rendered sound is, the one measure that levels the game's effects.
// Used by Synth (the "loudness" instruction), soundgen's --measure and the sound tests.
//
// Loudness is the maximum momentary loudness: the K-weighted mean square (the frequency
// weighting of ITU-R BS.1770, which follows the ear: it cuts the deep bass and lifts the
// presence band) over the loudest 400 ms of the sound, in LUFS (a full-scale 1 kHz sine
// reads -3 LUFS). A sound shorter than 400 ms counts as followed by silence, so a short
// blip reads softer than a held tone at the same level, as it sounds.
#pragma once

#include <cstdint>
#include <span>

namespace soundgen {

// No sound may peak above this: the headroom left for the player's mixer and for the
// overshoot between samples.
inline constexpr double kPeakCeilingDbfs = -1.0;

// Samples at kSampleRate, full scale ±1. A silent sound reads -infinity.
double loudnessLufs(std::span<const double> samples);
double peakDbfs(std::span<const double> samples);

// The same for 16-bit samples (full scale 32768).
double loudnessLufs(std::span<const std::int16_t> samples);
double peakDbfs(std::span<const std::int16_t> samples);

// A level change in decibels as a factor on the samples.
double gainOfDecibels(double decibels);

} // namespace soundgen
