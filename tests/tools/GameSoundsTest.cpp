// The game's own recipes in assets/sound: all ten exist, keep their lengths, start and end
// silent, sit within a 3 dB band of loudness (Loudness.h) and peak below the ceiling; the
// reel-winding clip loops without a click.
#include "Loudness.h"
#include "Recipe.h"
#include "Synth.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace soundgen;

namespace {

std::vector<std::int16_t> renderGameSound(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(NR_SOUND_RECIPE_DIR) / (name + ".txt");
    std::ifstream in(file);
    if (!in) {
        ADD_FAILURE() << "missing recipe " << file;
        return {};
    }
    return render(parseRecipe(in, file.string()), file.string());
}

} // namespace

// Every effect and its length in samples; the game's timings were tuned to these lengths.
struct GameSound {
    const char* name;
    std::size_t samples;
};
constexpr GameSound kGameSounds[] = {
    {"cut-scene", 66150}, {"dig", 15435},          {"explosive", 44100}, {"high-value", 44100},
    {"low-value", 13230}, {"normal-value", 39690}, {"pull-org", 22050},  {"score1", 19845},
    {"score2", 48511},    {"last-10s-sound", 8820}};

// How far apart the loudest and the softest effect may be, in dB of loudness.
constexpr double kLoudnessBand = 3.0;

TEST(GameSounds, KeepTheirLengthsAndStartAndEndSilent) {
    for (const GameSound& sound : kGameSounds) {
        SCOPED_TRACE(sound.name);
        const std::vector<std::int16_t> s = renderGameSound(sound.name);
        ASSERT_EQ(s.size(), sound.samples);
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
    }
}

TEST(GameSounds, AreEquallyLoudAndPeakBelowTheCeiling) {
    double softest = 0.0;
    double loudest = -100.0;
    for (const GameSound& sound : kGameSounds) {
        SCOPED_TRACE(sound.name);
        const std::vector<std::int16_t> s = renderGameSound(sound.name);
        ASSERT_FALSE(s.empty());
        EXPECT_LE(peakDbfs(s), kPeakCeilingDbfs);
        const double loudness = loudnessLufs(s);
        softest = std::min(softest, loudness);
        loudest = std::max(loudest, loudness);
    }
    EXPECT_LE(loudest - softest, kLoudnessBand)
        << "the effects range from " << softest << " to " << loudest << " LUFS";
}

TEST(GameSounds, ReelLoopIsHalfASecondAndJoinsInSilence) {
    const std::vector<std::int16_t> s = renderGameSound("pull-org");
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kSampleRate / 2));
    // The join plays the last samples straight into the first ones.
    const auto quiet = [](std::int16_t v) {
        return std::abs(int{v}) < 64;
    };
    EXPECT_TRUE(std::all_of(s.end() - 200, s.end(), quiet));
    EXPECT_EQ(s.front(), 0);
}
