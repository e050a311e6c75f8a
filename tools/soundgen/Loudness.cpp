// Loudness: K-weighting filters and the sliding 400 ms window.
#include "Loudness.h"

#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace soundgen {
namespace {

constexpr double kWindowSeconds = 0.4;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0;
    double z2 = 0.0;

    double process(double in) {
        const double out = b0 * in + z1;
        z1 = b1 * in - a1 * out + z2;
        z2 = b2 * in - a2 * out;
        return out;
    }
};

// BS.1770's two stages, derived for any sample rate from the analogue prototypes that give
// the standard's published 48 kHz coefficients.
Biquad presenceShelf() {
    constexpr double f0 = 1681.974450955533;
    constexpr double gainDb = 3.999843853973347;
    constexpr double q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / kSampleRate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad bassCut() {
    constexpr double f0 = 38.13547087602444;
    constexpr double q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / kSampleRate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

std::vector<double> unit(std::span<const std::int16_t> samples) {
    std::vector<double> out;
    out.reserve(samples.size());
    for (const std::int16_t s : samples) {
        out.push_back(s / 32768.0);
    }
    return out;
}

} // namespace

double loudnessLufs(std::span<const double> samples) {
    Biquad shelf = presenceShelf();
    Biquad cut = bassCut();
    // Running sums of the weighted squares; the window slides one sample at a time.
    std::vector<double> sums(samples.size() + 1, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double weighted = cut.process(shelf.process(samples[i]));
        sums[i + 1] = sums[i] + weighted * weighted;
    }
    const auto window = static_cast<std::size_t>(std::lround(kWindowSeconds * kSampleRate));
    // A sound shorter than the window is all in one window, with silence after it.
    double loudest = samples.size() < window ? sums.back() : 0.0;
    for (std::size_t end = window; end < sums.size(); ++end) {
        loudest = std::max(loudest, sums[end] - sums[end - window]);
    }
    if (loudest <= 0.0) {
        return -std::numeric_limits<double>::infinity();
    }
    return -0.691 + 10.0 * std::log10(loudest / static_cast<double>(window));
}

double peakDbfs(std::span<const double> samples) {
    double peak = 0.0;
    for (const double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return 20.0 * std::log10(peak);
}

double loudnessLufs(std::span<const std::int16_t> samples) {
    return loudnessLufs(unit(samples));
}

double peakDbfs(std::span<const std::int16_t> samples) {
    return peakDbfs(unit(samples));
}

double gainOfDecibels(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

} // namespace soundgen
