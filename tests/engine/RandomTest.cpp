/*
 * Pins Random to the MT19937 sequence and checks that a seed replays its draws. The generator is
 * shared static state, so each test seeds it before drawing.
 */
#include "engine/Random.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace eng {
namespace {

std::vector<int> draws(int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::next());
    }
    return values;
}

// Expected result of next(): dropping the lowest bit leaves 31 bits, which fit a non-negative int.
int drop(std::uint32_t output) {
    return static_cast<int>(output >> 1);
}

// The reference MT19937 outputs for seed 5489, its default seed.
TEST(RandomTest, FollowsTheReferenceSequence) {
    Random::seed(5489);
    EXPECT_EQ(draws(5), (std::vector<int>{drop(3499211612u), drop(581869302u), drop(3890346734u),
                                          drop(3586334585u), drop(545404204u)}));

    Random::seed(5489);
    // Discards 9999 draws to reach the 10000th, far beyond the first refill of the generator's
    // state.
    draws(9999);
    EXPECT_EQ(Random::next(), drop(4123659995u));
}

TEST(RandomTest, ReseedingRepeatsTheDraws) {
    Random::seed(2024);
    const std::vector<int> first = draws(8);
    draws(3);
    Random::seed(2024);
    EXPECT_EQ(draws(8), first);
    Random::seed(2025);
    EXPECT_NE(draws(8), first);
}

TEST(RandomTest, ClockSeedCanBeReplayed) {
    const std::uint32_t seed = Random::seedFromClock();
    const std::vector<int> first = draws(4);
    Random::seed(seed);
    EXPECT_EQ(draws(4), first);
}

} // namespace
} // namespace eng
