// The command line's --package: 1x or 2x forces the asset package, anything else is refused,
// and without it the game chooses.
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(LaunchOptionsPackageTest, TakesOneXOrTwoXAndRefusesTheRest) {
    struct Case {
        std::vector<std::string> args;
        bool parses;
        std::string package; // when it parses, else the error
    };
    for (const Case& c : {Case{{}, true, ""}, Case{{"--package", "1x"}, true, "1x"},
                          Case{{"--headless", "--package", "2x"}, true, "2x"},
                          Case{{"--package", "3x"}, false, "--package needs 1x or 2x, not '3x'"},
                          Case{{"--package", ""}, true, ""},
                          Case{{"--package"}, false, "option '--package' needs a value"}}) {
        LaunchOptions options;
        std::string error;
        ASSERT_EQ(parseLaunchOptions(c.args, options, error), c.parses) << error;
        EXPECT_EQ(c.parses ? options.package : error, c.package);
    }
}

} // namespace
