// LaunchOptions: the command line of the game, for the window and the headless driver:
//   nugget-rush [--headless] [--seed N] [--data-dir DIR] [--assets DIR] [--script FILE]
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
    std::string scriptFile; // empty: standard input
    bool help = false;
};

// Fills `options` from argv (without the program name). On a bad command line returns false
// and sets `error` to a message for the user.
bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options,
                        std::string& error);

const char* launchUsage();
