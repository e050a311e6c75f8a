// The game's own recipes in assets/sound: all ten exist and render short, unclipped and
// silent at both ends; the reel-winding clip loops without a click.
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

TEST(GameSounds, AreShortUnclippedAndStartAndEndSilent) {
    for (const char* name : {"cut-scene", "dig", "explosive", "high-value", "low-value",
                             "normal-value", "pull-org", "score1", "score2", "last-10s-sound"}) {
        SCOPED_TRACE(name);
        const std::vector<std::int16_t> s = renderGameSound(name);
        ASSERT_FALSE(s.empty());
        EXPECT_LT(s.size(), 2u * kSampleRate);
        EXPECT_EQ(s.front(), 0);
        EXPECT_EQ(s.back(), 0);
        const auto [low, high] = std::minmax_element(s.begin(), s.end());
        EXPECT_GT(*low, -32000);
        EXPECT_LT(*high, 32000);
        EXPECT_GT(*high, 3000) << "nearly silent";
    }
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
