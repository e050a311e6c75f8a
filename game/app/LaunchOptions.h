// LaunchOptions: the command line of the game, for the window and the headless driver:
//   nugget-rush [--headless] [--seed N] [--data-dir DIR] [--assets DIR] [--script FILE]
//               [--promo-flag-url URL] [--promo-link-url URL] [--promo-image-url URL]
//               [--ca-file FILE] [--monkey N] [--autoplay] [--package 1x|2x]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    std::optional<std::uint32_t> seed;
    std::string dataDir;    // empty: the per-user data directory
    std::string assetsDir;  // empty: found next to the binary or in the install prefix
    std::string scriptFile; // empty (no --script; an empty --script is refused): standard input
    // The promotion's three HTTPS addresses; empty (the default): no request is made.
    std::string promoFlagUrl;
    std::string promoLinkUrl;
    std::string promoImageUrl;
    std::string caFile; // certificates trusted for downloads; empty: the system's bundle
    // Headless only: this many random events (the driver's `monkey N`) in place of a script.
    std::optional<long> monkeyEvents;
    bool autoplay = false; // the game plays itself from the menu on
    // "1x" or "2x": the asset package to draw with; empty: the one for the window's size
    // (2x in the headless game).
    std::string package;
    bool help = false;
};

// Fills `options` from argv (without the program name). On a bad command line returns false
// and sets `error` to a message for the user.
bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options,
                        std::string& error);

const char* launchUsage();
