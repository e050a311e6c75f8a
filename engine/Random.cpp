#include "engine/Random.h"

#include <chrono>
#include <random>

namespace eng {

namespace {

std::mt19937& generator() {
    static std::mt19937 engine;
    return engine;
}

} // namespace

void Random::seed(std::uint32_t value) {
    generator().seed(value);
}

std::uint32_t Random::seedFromClock() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Both halves, so runs started within the same second still differ.
    const auto value = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    seed(value);
    return value;
}

int Random::next() {
    return static_cast<int>(generator()() >> 1);
}

} // namespace eng
