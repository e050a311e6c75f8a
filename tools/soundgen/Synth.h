// Synth: plays a parsed Recipe into samples. Used by soundgen's main.
#pragma once

#include "Recipe.h"

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// Mono 16-bit samples at kSampleRate. Every note starts and ends at silence, so the result
// does too. The same recipe always gives the same samples (noise comes from a generator
// seeded by the note's position in the recipe). `fileName` only labels messages.
// Throws RecipeError when the mix would clip and the recipe does not normalize it, or when
// the recipe's loudness would take its peak above kPeakCeilingDbfs (Loudness.h).
std::vector<std::int16_t> render(const Recipe& recipe, const std::string& fileName);

} // namespace soundgen
