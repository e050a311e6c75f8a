// Synthesis: sounds start and end silent, fill the right length, never clip unnoticed,
// level to a loudness within the peak ceiling, render the same every time, and make the WAV the
// game's mixer loads.
#include "Synth.h"

#include "Loudness.h"
#include "Recipe.h"
#include "WavFile.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

using namespace soundgen;

namespace {

// The text takes the same path as a recipe file: parsed, then rendered, with "test.txt" standing
// in as the file name for both steps. An exception from either step reaches the calling test.
std::vector<std::int16_t> renderText(const std::string& text) {
    std::istringstream in(text);
    return render(parseRecipe(in, "test.txt"), "test.txt");
}

int peak(const std::vector<std::int16_t>& samples) {
    int p = 0;
    for (const std::int16_t s : samples) {
        // Widened to int before abs, because the magnitude of -32768 is 32768, which a 16-bit
        // sample cannot hold. No samples give a peak of 0.
        p = std::max(p, std::abs(int{s}));
    }
    return p;
}

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Little-endian, lowest byte first. The top byte is cast to unsigned before its shift, since a
    // byte of 0x80 or more moved up 24 places would reach the sign bit of an int. Indexing is
    // unchecked, so at + 3 must lie inside b.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

} // namespace

TEST(Synth, EveryWaveStartsAndEndsInSilence) {
    for (const char* wave : {"sine", "square", "saw", "triangle", "noise"}) {
        SCOPED_TRACE(wave);
        const auto s = renderText(std::string("wave ") + wave +
                                  "\ngain 0.9\nfilter lowpass 3000 800\n"
                                  "envelope 0.001 0.05 0.8 0.01\nnote 0 0.1 300 600\n");
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        // Without this floor, a render of nothing but zeros would pass both silence checks.
        EXPECT_GT(peak(s), 3000);
    }
}

TEST(Synth, NotesEndingRightAtTheLengthStillEndSilent) {
    // Starts on and between sample instants; each note ends exactly at the 0.1 s length.
    const std::pair<const char*, const char*> startAndHold[] = {
        {"0.05", "0.049"}, {"0.0500113", "0.0489887"}, {"0.0499887", "0.0490113"}};
    // Start, hold and the 0.001 s release add up to 0.1 s in each pair, e.g. 0.0500113 + 0.0489887
    // + 0.001. At 44100 samples a second, 0.0500113 s falls near sample 2205.5, between two
    // instants. A full-gain square held at sustain 1 makes a release that comes one sample late
    // show up in the last sample.
    for (const auto& [start, hold] : startAndHold) {
        SCOPED_TRACE(start);
        const auto s = renderText(std::string("length 0.1\nwave square\ngain 1\n"
                                              "envelope 0.001 0 1 0.001\nnote ") +
                                  start + " " + hold + " 440\n");
        EXPECT_EQ(s.back(), 0);
    }
}

TEST(Synth, LengthIsExactOrFollowsTheLastNote) {
    // 0.5 s at 44100 samples a second is 22050, although the note is over long before.
    EXPECT_EQ(renderText("length 0.5\nnote 0 0.1 440\n").size(), 22050u);
    const auto open = renderText("envelope 0.01 0.1 0.5 0.2\nnote 0.3 0.1 440\n");
    // With no length line the end comes from start, hold and release: 0.6 s * 44100 = 26460. The
    // upper bound leaves five samples for rounding up.
    EXPECT_GE(open.size(), 26460u); // 0.3 + 0.1 + 0.2 s
    EXPECT_LE(open.size(), 26465u);
}

TEST(Synth, NotesSoundOnlyFromTheirStart) {
    const auto s = renderText("length 0.5\nnote 0.25 0.1 440\n");
    // 0.25 s * 44100 = 11025, so samples 0 to 11024 come before the note and must be exactly zero.
    EXPECT_TRUE(std::all_of(s.begin(), s.begin() + 11025, [](std::int16_t v) { return v == 0; }));
    EXPECT_GT(peak(s), 10000);
}

TEST(Synth, LoudMixesClipUnlessNormalized) {
    // Two identical notes start together and add in phase, so at gain 1 the mix goes past full
    // scale.
    const std::string loud = "gain 1\nnote 0 0.2 220\nnote 0 0.2 220\n";
    EXPECT_THROW(renderText(loud), RecipeError);
    const auto s = renderText(loud + "normalize 0.5\n");
    // Half of the 16-bit full scale, 32768 / 2; the tolerance of 2 absorbs rounding.
    EXPECT_NEAR(peak(s), 16384, 2);
}

TEST(Synth, LoudnessLevelsTheMixUnlessItWouldPeakPastTheCeiling) {
    const auto s = renderText("length 1\ngain 0.05\nnote 0 0.8 440\nloudness -20\n");
    // Measured again on the finished 16-bit samples, so the check covers the output and not just
    // the gain that was computed.
    EXPECT_NEAR(loudnessLufs(s), -20.0, 0.05);
    // A 2 ms click carries little energy: at -10 LUFS it would have to peak far above 0 dBFS.
    const std::string click = "length 1\nenvelope 0.001 0 1 0.001\nnote 0 0.002 440\n";
    EXPECT_NO_THROW(renderText(click + "loudness -40\n"));
    // Written as try and catch because the message is checked as well as the type; ADD_FAILURE
    // reports the case where nothing is thrown.
    try {
        renderText(click + "loudness -10\n");
        ADD_FAILURE() << "no error";
    } catch (const RecipeError& error) {
        EXPECT_NE(std::string(error.what()).find("above -1.0 dBFS"), std::string::npos)
            << error.what();
    }
}

TEST(Synth, SameRecipeSameSamples) {
    const std::string text = "wave noise\nfilter bandpass 800 3000 2\nnote 0 0.2 20000\n"
                             "wave saw\nvibrato 6 0.5\nnote 0.05 0.1 A3\n";
    // Two complete renders in one process: state carried over from the first, such as a noise
    // generator that runs on, would make the second differ.
    EXPECT_EQ(renderText(text), renderText(text));
}

TEST(WavFile, HeaderDescribesMono16BitPcm) {
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768};
    const std::vector<std::uint8_t> wav = encodeWav(samples, 44100);
    // An assertion, not an expectation: the reads below index up to byte 53 unchecked. The header
    // takes 44 bytes and the five samples two bytes each.
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(u32(wav, 4), 36u + 10u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(wav, 16), 16u);    // fmt chunk size
    EXPECT_EQ(u16(wav, 20), 1u);     // PCM
    EXPECT_EQ(u16(wav, 22), 1u);     // mono
    EXPECT_EQ(u32(wav, 24), 44100u); // sample rate
    EXPECT_EQ(u32(wav, 28), 88200u); // bytes per second
    EXPECT_EQ(u16(wav, 32), 2u);     // block align
    EXPECT_EQ(u16(wav, 34), 16u);    // bits per sample
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(u32(wav, 40), 10u);
    EXPECT_EQ(u16(wav, 44 + 6), 32767u);
    // Sample i starts at byte 44 + 2 * i, so this is the fifth one, -32768, whose two's complement
    // pattern is 0x8000.
    EXPECT_EQ(u16(wav, 44 + 8), 0x8000u);
}
