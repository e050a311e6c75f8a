#include "app/LaunchOptions.h"

#include <charconv>

const char* launchUsage() {
    return "usage: nugget-rush [--headless] [--seed N] [--data-dir DIR] [--assets DIR] "
           "[--script FILE]\n";
}

bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options,
                        std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        if (arg != "--seed" && arg != "--data-dir" && arg != "--assets" && arg != "--script") {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + arg + "' needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--seed") {
            std::uint32_t seed = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            options.seed = seed;
        } else if (arg == "--data-dir") {
            options.dataDir = value;
        } else if (arg == "--assets") {
            options.assetsDir = value;
        } else {
            options.scriptFile = value;
        }
    }
    if (!options.scriptFile.empty() && !options.headless) {
        error = "--script only works with --headless";
        return false;
    }
    return true;
}
