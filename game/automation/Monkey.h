// Monkey: a random player for the soak test. It sends random input the way a careless
// person would (taps anywhere, taps on the buttons it sees, the Back key), runs a few frames
// after each, and checks the game's invariants (Invariants.h) after every frame. Used by the
// automation driver's `monkey N` and by the executable's `--monkey N`.
//
// Its draws come from a generator of its own, seeded from the run's seed, so the game's
// shared generator sees exactly the draws a person's play would make.
#pragma once

#include <cstdint>
#include <random>
#include <string>

class Monkey {
public:
    // The share of each kind of event, in percent; the rest are Back keys.
    static constexpr std::uint32_t kPercentTapAnywhere = 40;
    static constexpr std::uint32_t kPercentTapButton = 45;
    // Frames run after each event: 1 to this many.
    static constexpr std::uint32_t kMostFramesBetween = 30;

    struct Result {
        long events = 0; // events sent
        long frames = 0; // frames run
        // The first broken invariant, or empty.
        std::string broken;
        // The game closed itself (the exit dialog's Yes) before all events were sent.
        bool gameClosed = false;
    };

    // The same seed gives the same events, on any platform.
    explicit Monkey(std::uint32_t seed);

    // Sends up to `events` events to the running game, with their frames, and stops early at
    // the first broken invariant or when the game closes itself. The game must have
    // launched. Calls continue one stream of draws.
    Result play(long events);

private:
    void sendEvent();
    void tapAnywhere();
    // Falls back on a tap anywhere when no button is showing.
    void tapButton();
    // A draw from 0 to `count` - 1.
    std::uint32_t draw(std::uint32_t count);
    // A design point from 0 to `limit`, to a hundredth.
    float drawCoordinate(float limit);

    std::mt19937 mGenerator;
};
