// Loudness: the K-weighted momentary measure reads the reference sine right, takes the
// loudest 400 ms rather than the average, counts a short blip with silence after it and
// weights pitches as the ear does.
#include "Loudness.h"

#include "Synth.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace soundgen;

namespace {

// `seconds` of a sine at `hz` and amplitude `level`, then `silence` seconds of nothing.
std::vector<double> sine(double hz, double level, double seconds, double silence = 0.0) {
    std::vector<double> s(static_cast<std::size_t>((seconds + silence) * kSampleRate), 0.0);
    const auto sounding = static_cast<std::size_t>(seconds * kSampleRate);
    for (std::size_t i = 0; i < sounding; ++i) {
        s[i] = level * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / kSampleRate);
    }
    return s;
}

} // namespace

TEST(Loudness, FullScaleSineReadsTheReferenceLevel) {
    EXPECT_NEAR(loudnessLufs(sine(997.0, 1.0, 1.0)), -3.01, 0.05);
    EXPECT_NEAR(loudnessLufs(sine(997.0, 0.5, 1.0)), -9.03, 0.05);
    EXPECT_NEAR(peakDbfs(sine(997.0, 0.5, 1.0)), -6.02, 0.01);
}

TEST(Loudness, TakesTheLoudestWindowAndCountsShortSoundsWithSilence) {
    // 0.4 s of tone and 0.6 s of silence: as loud as the tone held for a second.
    EXPECT_NEAR(loudnessLufs(sine(997.0, 1.0, 0.4, 0.6)), -3.01, 0.1);
    // 0.2 s of tone fills half of the window, whether or not silence follows in the file.
    EXPECT_NEAR(loudnessLufs(sine(997.0, 1.0, 0.2)), -6.02, 0.1);
    EXPECT_NEAR(loudnessLufs(sine(997.0, 1.0, 0.2, 0.8)), -6.02, 0.1);
}

TEST(Loudness, WeightsPitchesAsTheEarDoes) {
    const double reference = loudnessLufs(sine(997.0, 0.5, 1.0));
    // The presence lift: +4 dB at 6 kHz against the +0.7 dB that 1 kHz already gets.
    EXPECT_NEAR(loudnessLufs(sine(6000.0, 0.5, 1.0)) - reference, 3.3, 0.2);
    EXPECT_LT(loudnessLufs(sine(25.0, 0.5, 1.0)) - reference, -3.0); // the deep bass cut
}

TEST(Loudness, SilenceHasNoLoudness) {
    const std::vector<double> silence(kSampleRate, 0.0);
    EXPECT_TRUE(std::isinf(loudnessLufs(silence)));
    EXPECT_LT(loudnessLufs(silence), 0.0);
}
