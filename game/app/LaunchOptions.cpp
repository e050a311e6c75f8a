/*
 * Turns the command line into LaunchOptions in two stages. A loop takes the words from left to
 * right and writes each accepted value straight into the caller's struct; the checks after it
 * judge the options together, so their order on the command line does not matter. The first
 * problem found ends the parse, and fields filled before it keep their new values.
 */
#include "app/LaunchOptions.h"

#include "engine/PackageChoice.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <map>

const char* launchUsage() {
    return "usage: nugget-rush [--headless] [--seed N] [--data-dir DIR] [--assets DIR] "
           "[--script FILE]\n"
           "                   [--promo-flag-url URL] [--promo-link-url URL] "
           "[--promo-image-url URL] [--ca-file FILE]\n"
           "                   [--monkey N] [--autoplay] [--package 1x|2x]\n";
}

namespace {

// The number must fill the whole text: "12x" stops at the x and is refused, as are an empty text,
// a sign and a value too large for 32 bits.
bool parseWholeOption(const std::string& value, std::uint32_t limit, std::uint32_t& number) {
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    return ec == std::errc() && end == value.data() + value.size() && number <= limit;
}

// The options that take a text value as it is, by name.
std::string* textOption(const std::string& name, LaunchOptions& options) {
    // The pointers lead into the caller's `options`, so a value stored through one lands in the
    // struct itself. A null result means the name takes no text value.
    const std::map<std::string, std::string*> texts = {
        {"--data-dir", &options.dataDir},
        {"--assets", &options.assetsDir},
        {"--script", &options.scriptFile},
        {"--promo-flag-url", &options.promoFlagUrl},
        {"--promo-link-url", &options.promoLinkUrl},
        {"--promo-image-url", &options.promoImageUrl},
        {"--ca-file", &options.caFile},
        {"--package", &options.package},
    };
    auto it = texts.find(name);
    return it == texts.end() ? nullptr : it->second;
}

} // namespace

bool parseLaunchOptions(const std::vector<std::string>& args, LaunchOptions& options,
                        std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--autoplay") {
            options.autoplay = true;
            continue;
        }
        // Help does not end the loop: a bad option after it still makes the parse fail.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        std::string* const text = textOption(arg, options);
        if (arg != "--seed" && arg != "--monkey" && !text) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option '" + arg + "' needs a value";
            return false;
        }
        // The next word is taken as the value even when it starts with dashes, and ++i keeps the
        // loop from reading it again as an option. A repeated option overwrites the earlier value.
        const std::string& value = args[++i];
        std::uint32_t number = 0;
        if (arg == "--seed") {
            if (!parseWholeOption(value, std::numeric_limits<std::uint32_t>::max(), number)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            options.seed = number;
        } else if (arg == "--monkey") {
            // The limit is that of a signed 32-bit number, so the count fits `long` on platforms
            // where that has 32 bits.
            if (!parseWholeOption(value, std::numeric_limits<std::int32_t>::max(), number)) {
                error = "--monkey needs a whole number from 0 to 2147483647, not '" + value + "'";
                return false;
            }
            options.monkeyEvents = number;
        } else if (arg == "--script" && value.empty()) {
            error = "--script needs a file name (without it the script is read from standard "
                    "input)";
            return false;
        } else {
            *text = value;
        }
    }
    if (!options.scriptFile.empty() && !options.headless) {
        error = "--script only works with --headless";
        return false;
    }
    // Tests whether a count was given, not its size: `--monkey 0` needs --headless too.
    if (options.monkeyEvents && !options.headless) {
        error = "--monkey only works with --headless";
        return false;
    }
    if (!options.package.empty() && !eng::packageNamed(options.package)) {
        error = "--package needs 1x or 2x, not '" + options.package + "'";
        return false;
    }
    if (options.monkeyEvents && !options.scriptFile.empty()) {
        error = "--monkey takes the place of --script; give one of them";
        return false;
    }
    return true;
}
