// Synth: oscillators, envelope and a state-variable filter, mixed in double precision.
#include "Synth.h"

#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <numbers>
#include <sstream>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Small xorshift generator: fixed seeds give the same noise on every machine.
class Noise {
public:
    // The multiplication wraps modulo 2^32 and spreads neighbouring seeds such as 1 and 2 far
    // apart. A state of 0 would stay 0 under the shifts; the + 1 keeps seed 0 from producing it.
    explicit Noise(std::uint32_t seed) : mState(seed * 2654435761u + 1u) {}

    double next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        // Maps the 32-bit state to -1 up to just below 1.
        return static_cast<double>(mState) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t mState;
};

// Softens the steps of square and saw waves, which would otherwise alias into a harsh buzz.
double polyBlep(double phase, double step) {
    // Just after the wrap the correction runs from -1 to 0, and just before it from 0 to 1. Each
    // side spans one sample's step; elsewhere it is 0.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(Wave wave, double phase, double step) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(kTwoPi * phase);
    case Wave::Square: {
        // The square rises at phase 0 and falls at 0.5. The correction is added for the rise and
        // subtracted for the fall, whose phase is shifted by half a cycle to bring it to the wrap.
        // At phase 0 the result is 1 - 1 = 0, the middle of the jump.
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += polyBlep(phase, step);
        return v - polyBlep(std::fmod(phase + 0.5, 1.0), step);
    }
    case Wave::Saw:
        // The saw drops from 1 to -1 at the wrap, so the correction is subtracted: at phase 0 it
        // gives -1 + 1 = 0.
        return 2.0 * phase - 1.0 - polyBlep(phase, step);
    case Wave::Triangle:
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jump, so it needs no
        // correction.
        return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Noise:
        break;
    }
    return 0.0;
}

// Noise at a chosen rate: random points `rateHz` times a second, joined by straight lines.
class RatedNoise {
public:
    // mNoise must stay declared before mTo: members are initialized in declaration order, and mTo
    // draws from it. The first line starts at 0.
    explicit RatedNoise(std::uint32_t seed) : mNoise(seed), mFrom(0.0), mTo(mNoise.next()) {}

    double sample(double phaseStep) {
        mPhase += phaseStep;
        while (mPhase >= 1.0) {
            // Keeps the remainder instead of resetting to 0, so the average rate stays exact when
            // a line doesn't last a whole number of samples.
            mPhase -= 1.0;
            mFrom = mTo;
            mTo = mNoise.next();
        }
        return mFrom + (mTo - mFrom) * mPhase;
    }

private:
    Noise mNoise;
    double mFrom;
    double mTo;
    double mPhase = 0.0;
};

// Topology-preserving state-variable filter: stays stable while the cutoff glides.
class StateVariableFilter {
public:
    // Call once per sample, in order, with one filter per note: mIc1 and mIc2 carry the state from
    // one sample to the next.
    double process(const Filter& f, double cutoffHz, double in) {
        const double g =
            std::tan(std::numbers::pi * std::min(cutoffHz, 0.45 * kSampleRate) / kSampleRate);
        const double k = 1.0 / f.q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - mIc2;
        const double v1 = a1 * mIc1 + a2 * v3;
        const double v2 = mIc2 + a2 * mIc1 + a3 * v3;
        // Both states are updated only after v1 and v2 have been computed from the old ones.
        mIc1 = 2.0 * v1 - mIc1;
        mIc2 = 2.0 * v2 - mIc2;
        switch (f.kind) {
        case FilterKind::LowPass:
            return v2;
        case FilterKind::HighPass:
            return in - k * v1 - v2;
        case FilterKind::BandPass:
            // The gain at the cutoff equals Q, so a high Q makes the band louder as well as
            // narrower.
            return v1;
        case FilterKind::Off:
            break;
        }
        return in;
    }

private:
    double mIc1 = 0.0;
    double mIc2 = 0.0;
};

// Level before the release: a straight attack, then an exponential settle to the sustain.
double heldLevel(const Envelope& e, double t) {
    if (t < e.attack) {
        return t / e.attack;
    }
    // A decay of 0 would divide by zero below, so the level drops straight to the sustain.
    if (e.decay <= 0.0) {
        return e.sustain;
    }
    // Starts at 1, where the attack ends. After one decay time exp(-5), about 0.007, of the
    // distance is left: a sustain of 0.7 stands at about 0.702.
    return e.sustain + (1.0 - e.sustain) * std::exp(-5.0 * (t - e.attack) / e.decay);
}

// The release reaches silence one sample early, so a note that ends exactly where the sound
// ends still leaves a silent last sample.
double envelopeLevel(const Note& n, double t) {
    if (t < n.hold) {
        return heldLevel(n.envelope, t);
    }
    const double release = n.envelope.release - 1.0 / kSampleRate;
    const double left = 1.0 - std::min(1.0, (t - n.hold) / release);
    // Fades from the level reached when the hold ended, so a hold shorter than the attack causes
    // no jump: attack 0.01 and hold 0.005 release from 0.5. Squaring makes the fall quick at first
    // and gentle at the end, with a quarter of the level left halfway.
    return heldLevel(n.envelope, n.hold) * left * left;
}

double glide(double from, double to, double fraction) {
    // Moves by equal ratios, which the ear hears as even: from 220 to 880 Hz the midpoint is 440.
    // Both ends must be above 0, as the parser's minimums ensure.
    return from * std::pow(to / from, fraction);
}

std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::ceil(seconds * kSampleRate));
}

void addNote(const Note& n, std::uint32_t seed, std::vector<double>& mix) {
    // Rounding the start down keeps the note's silent end inside the sound (see the release).
    const auto first = static_cast<std::size_t>(std::floor(n.start * kSampleRate + 1e-6));
    const double duration = n.hold + n.envelope.release;
    // The extra sample takes in the note's end itself: 0.1 s gives 4410 + 1 samples, the last at t
    // = 0.1.
    const std::size_t count = toSamples(duration) + 1;
    RatedNoise noise(seed);
    StateVariableFilter filter;
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double fraction = std::min(1.0, t / duration);
        double hz = glide(n.fromHz, n.toHz, fraction);
        if (n.vibratoSemitones > 0.0) {
            // Depth is in semitones either way: 12 swings the pitch between half and double.
            hz *= std::pow(2.0, n.vibratoSemitones * std::sin(kTwoPi * n.vibratoHz * t) / 12.0);
        }
        const double step = hz / kSampleRate;
        double v = n.wave == Wave::Noise ? noise.sample(step) : oscillator(n.wave, phase, step);
        // Phase is accumulated rather than computed from t, so a glide or vibrato changes the
        // speed of the wave without making it jump.
        phase = std::fmod(phase + step, 1.0);
        if (n.filter.kind != FilterKind::Off) {
            v = filter.process(n.filter, glide(n.filter.fromHz, n.filter.toHz, fraction), v);
        }
        // The envelope comes after the filter, so the filter's ringing fades to silence with the
        // note too.
        mix[first + i] += v * n.gain * envelopeLevel(n, t);
    }
}

std::size_t totalSamples(const Recipe& recipe) {
    if (recipe.length) {
        return toSamples(*recipe.length);
    }
    double end = 0.0;
    for (const Note& n : recipe.notes) {
        end = std::max(end, n.end());
    }
    // The spare samples leave room for addNote's rounding and its extra sample, so the last note
    // is not cut short.
    return toSamples(end) + 2;
}

std::string decibels(double value) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << value;
    return text.str();
}

double mixScale(const Recipe& recipe, const std::vector<double>& mix, const std::string& fileName) {
    const double peak = peakDbfs(mix);
    if (recipe.loudness) {
        const double loudness = loudnessLufs(mix);
        // A silent mix reads -infinity, and no finite change could bring it to the target.
        if (!std::isfinite(loudness)) {
            throw RecipeError(fileName + ": the mix is silent and cannot be brought to a loudness");
        }
        const double change = *recipe.loudness - loudness;
        // Gain moves peak and loudness by the same decibels. A mix at -20 LUFS peaking at -8 dBFS
        // can go to -14 LUFS (peak -2), but -12 LUFS would put the peak at 0 and is refused.
        if (peak + change > kPeakCeilingDbfs) {
            throw RecipeError(fileName + ": at " + decibels(*recipe.loudness) +
                              " LUFS the mix would peak at " + decibels(peak + change) +
                              " dBFS, above " + decibels(kPeakCeilingDbfs) +
                              " dBFS; soften its attacks, hold it longer or lower the loudness");
        }
        return gainOfDecibels(change);
    }
    // A silent mix has no peak to scale, so it falls through and keeps a scale of 1.
    if (recipe.normalize && std::isfinite(peak)) {
        return *recipe.normalize / gainOfDecibels(peak);
    }
    if (peak > 0.0) {
        throw RecipeError(fileName + ": the mix peaks at " + decibels(peak) +
                          " dBFS and would clip; lower the gains or add \"normalize\"");
    }
    return 1.0;
}

} // namespace

std::vector<std::int16_t> render(const Recipe& recipe, const std::string& fileName) {
    std::vector<double> mix(totalSamples(recipe), 0.0);
    for (std::size_t i = 0; i < recipe.notes.size(); ++i) {
        // The seed is the note's position from 1, so inserting a note above a noise note changes
        // the noise it draws.
        addNote(recipe.notes[i], static_cast<std::uint32_t>(i + 1), mix);
    }
    const double scale = mixScale(recipe, mix, fileName);
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    for (const double v : mix) {
        // The cast does not clamp; it relies on mixScale keeping the scaled peak within 1. The
        // factor is 32767 because +32768 does not fit in 16 bits.
        samples.push_back(static_cast<std::int16_t>(std::lround(v * scale * 32767.0)));
    }
    return samples;
}

} // namespace soundgen
