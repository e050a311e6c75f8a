/*
 * Checks the integer settings store, which keeps values in memory and writes them to
 * settings.plist in the writable path on flush. UserDefault finds its file through FileUtils, so
 * the fixture sets the path before the first use. Tests then change settings, flush, and look at
 * them through a reload, a new instance or the file itself.
 */
#include "engine/UserDefault.h"

#include "TempDirectory.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using eng::FileUtils;
using eng::UserDefault;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both singletons may carry state from earlier tests. They are dropped first, so that the
        // settings are next loaded from the empty directory.
        FileUtils::destroyInstance();
        UserDefault::destroyInstance();
        FileUtils::getInstance().setWritablePath(mTemp.dir());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
    }
    // A fresh instance that knows only what is on disk.
    UserDefault& restarted() {
        // References obtained from getInstance() earlier are invalid after this; callers must go
        // on with the returned one.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    std::string settingsFile() const { return mTemp.file("settings.plist"); }

    test::TempDirectory mTemp;
};

TEST_F(UserDefaultTest, AbsentKeysReadAsZeroOrTheDefault) {
    UserDefault& settings = UserDefault::getInstance();
    EXPECT_EQ(settings.getIntegerForKey("HIGHT_SCORE_GAME"), 0);
    EXPECT_EQ(settings.getIntegerForKey("HIGHT_SCORE_GAME", 17), 17);
    settings.setIntegerForKey("HIGHT_SCORE_GAME", 0);
    EXPECT_EQ(settings.getIntegerForKey("HIGHT_SCORE_GAME", 17), 0) << "stored 0 is not absent";
    EXPECT_FALSE(std::filesystem::exists(settingsFile())) << "nothing is written before flush";
}

TEST_F(UserDefaultTest, FlushedSettingsSurviveARestartInKeyOrder) {
    UserDefault& settings = UserDefault::getInstance();
    settings.setIntegerForKey("SAVE_ENABLE_MUSIC", 1);
    settings.setIntegerForKey("IS_SAVE_GAME", 1);
    settings.setIntegerForKey("HIGHT_SCORE_GAME", 2147483647);
    // Sets the key a second time before the flush, so the file must hold the last value, 0.
    settings.setIntegerForKey("IS_SAVE_GAME", 0);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(settings.getFilePath(), settingsFile());

    UserDefault& again = restarted();
    std::map<std::string, int> expected{
        {"HIGHT_SCORE_GAME", 2147483647}, {"IS_SAVE_GAME", 0}, {"SAVE_ENABLE_MUSIC", 1}};
    EXPECT_EQ(again.allIntegers(), expected);
}

TEST_F(UserDefaultTest, UnflushedChangesAreLostOnReload) {
    UserDefault& settings = UserDefault::getInstance();
    settings.setIntegerForKey("IS_SAVE_GAME", 1);
    ASSERT_TRUE(settings.flush());
    settings.setIntegerForKey("IS_SAVE_GAME", 5);
    // Reading the file again discards the 5 that was only in memory.
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("IS_SAVE_GAME"), 1);
}

TEST_F(UserDefaultTest, ReloadFollowsANewWritablePath) {
    test::TempDirectory other;
    // Prepares a settings file in a second directory, as if another run had saved there.
    ASSERT_TRUE(eng::writePlistFile(other.file("settings.plist"),
                                    eng::ValueMap{{"IS_SAVE_SCENE_SHOP", eng::Value(1)}}));
    UserDefault& settings = UserDefault::getInstance();
    settings.setIntegerForKey("HIGHT_SCORE_GAME", 9);
    ASSERT_TRUE(settings.flush());

    FileUtils::getInstance().setWritablePath(other.dir());
    // Reload looks up the writable path again and replaces the entries instead of merging them, so
    // the 9 saved in the first directory is gone.
    settings.reload();
    EXPECT_EQ(settings.getIntegerForKey("IS_SAVE_SCENE_SHOP"), 1);
    EXPECT_EQ(settings.getIntegerForKey("HIGHT_SCORE_GAME"), 0);
    settings.setIntegerForKey("HIGHT_SCORE_GAME", 4);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(eng::readPlistFile(other.file("settings.plist"))["HIGHT_SCORE_GAME"].asInt(), 4);
    // The later flush went only to the new directory; the first file still holds its 9.
    EXPECT_EQ(eng::readPlistFile(settingsFile())["HIGHT_SCORE_GAME"].asInt(), 9);
}

TEST_F(UserDefaultTest, DamagedFileReadsAsEmptyAndIsReplacedOnFlush) {
    // The text breaks off inside a closing tag, after a complete key and the digits of its value.
    // The reader still refuses the whole document.
    std::ofstream(settingsFile()) << "<?xml version=\"1.0\"?><plist><dict><key>IS_SAVE_GAME</key>"
                                     "<integer>1</inte";
    UserDefault& settings = UserDefault::getInstance();
    EXPECT_TRUE(settings.allIntegers().empty());
    settings.setIntegerForKey("SAVE_ENABLE_MUSIC", 0);
    ASSERT_TRUE(settings.flush());
    // IS_SAVE_GAME does not return, because the flush wrote just what was in memory. The stored 0
    // counts as an entry.
    EXPECT_EQ(restarted().allIntegers(), (std::map<std::string, int>{{"SAVE_ENABLE_MUSIC", 0}}));
}

TEST_F(UserDefaultTest, EntriesThatAreNotIntegersAreIgnored) {
    ASSERT_TRUE(eng::writePlistFile(
        settingsFile(),
        eng::ValueMap{{"A", eng::Value("1")}, {"B", eng::Value(2.5)}, {"C", eng::Value(3)}}));
    // Entries are selected by stored type, not converted: "1" and 2.5 could be read as 1 and 2 but
    // are left out.
    EXPECT_EQ(UserDefault::getInstance().allIntegers(), (std::map<std::string, int>{{"C", 3}}));
}

TEST_F(UserDefaultTest, FailedFlushReportsFalseAndKeepsTheOldFile) {
    UserDefault& settings = UserDefault::getInstance();
    settings.setIntegerForKey("IS_SAVE_GAME", 1);
    ASSERT_TRUE(settings.flush());
    // The file has to go first, as a directory cannot be created under a name already taken by a
    // file. The directory then blocks the write even for a privileged user, whom read-only
    // permissions would not stop.
    std::filesystem::remove(settingsFile());
    std::filesystem::create_directory(settingsFile());
    settings.setIntegerForKey("IS_SAVE_GAME", 2);
    EXPECT_FALSE(settings.flush()) << "a directory in the way of the file";
    // The failed flush must leave what stands at the path in place and not delete it to make room.
    EXPECT_TRUE(std::filesystem::is_directory(settingsFile()));
}

} // namespace
