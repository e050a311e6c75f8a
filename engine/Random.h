// Random: the game's shared random generator, one 32-bit Mersenne Twister (std::mt19937)
// for the whole process. Its output is fully defined by the C++ standard, so a seed gives
// the same draws on every platform; the automation driver relies on that for `--seed`.
// Until a seed is given the generator runs from std::mt19937's default seed, 5489.
// Main thread only.
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    Random() = delete;

    // Restarts the sequence from `value`.
    static void seed(std::uint32_t value);
    // Seeds from the clock and returns the seed used, so a run can be repeated with seed().
    static std::uint32_t seedFromClock();
    // The next draw: a uniform integer from 0 to 2147483647 (the generator's 32-bit output
    // without its lowest bit).
    static int next();
};

} // namespace eng
