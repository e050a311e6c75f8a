// Runs the shared plist cases against WebPlist, all but the one it answers differently by
// design: a document nested deeper than its reader's cap reads as an empty map there
// (WebPlistTest covers that), where the desktop reader only leaves the deep entry out.
#include <gtest/gtest.h>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string filter = GTEST_FLAG_GET(filter);
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    GTEST_FLAG_SET(filter, filter + "PlistTest.DeepNestingDoesNotExhaustTheStack");
    return RUN_ALL_TESTS();
}
