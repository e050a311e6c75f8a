/*
 * Exercises the file layer against a real temporary directory: where saves go, how names are
 * looked up, whole-file reads and atomic writes. The tests use both the per-instance part of
 * FileUtils, reached through files(), and its static part, which holds the write function and the
 * write listener. The fixture resets both, since anything left there would leak into the next
 * test. Failures are produced by swapping the write function for one of two hooks whose behaviour
 * is set through globals, so a test sets the global before it writes.
 */
#include "engine/FileUtils.h"

#include "TempDirectory.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using eng::FileUtils;

// Creates input without going through the code under test. The temporary stream is flushed and
// closed at the end of the statement, so the file is complete when this returns.
void writePlain(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Lists one level only, without descending. The result is sorted because directory iteration has
// no defined order and the tests compare whole vectors.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Sets an environment variable for the test's lifetime and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        // The old value is copied into mOld because the pointer from getenv may become invalid
        // once setenv or unsetenv changes the variable.
        const char* old = std::getenv(name);
        mHadOld = old != nullptr;
        mOld = mHadOld ? old : "";
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (mHadOld) {
            ::setenv(mName.c_str(), mOld.c_str(), 1);
        } else {
            ::unsetenv(mName.c_str());
        }
    }

private:
    std::string mName;
    std::string mOld;
    // Tells a variable that was unset from one that was set to an empty string; mOld is empty in
    // both cases.
    bool mHadOld = false;
};

// Write hooks standing in for a disk that fills up or a kernel that returns short writes.
std::size_t gBytesLeft = 0;
int gInterruptsLeft = 0;

// Takes what still fits, then fails. With 500 bytes left and 1000 offered, the first call writes
// 500 and reports a short write, and the next call returns -1 with ENOSPC.
ssize_t writeUntilDiskFull(int fd, const void* data, std::size_t size) {
    if (gBytesLeft == 0) {
        errno = ENOSPC;
        return -1;
    }
    std::size_t chunk = std::min(size, gBytesLeft);
    gBytesLeft -= chunk;
    return ::write(fd, data, chunk);
}

ssize_t writeOneByteAfterInterrupts(int fd, const void* data, std::size_t size) {
    if (gInterruptsLeft > 0) {
        --gInterruptsLeft;
        errno = EINTR;
        return -1;
    }
    // The explicit template argument lets the int literal match size_t. A size of 0 stays 0.
    return ::write(fd, data, std::min<std::size_t>(size, 1));
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::destroyInstance(); }
    // The hook and the listener are static, so destroying the instance is no substitute for
    // clearing them. The listener may also capture locals of a test body that has already ended.
    void TearDown() override {
        FileUtils::setWriteFunctionForTesting(nullptr);
        FileUtils::setWriteListener({});
        FileUtils::destroyInstance();
    }
    FileUtils& files() { return FileUtils::getInstance(); }

    test::TempDirectory mTemp;
};

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreatedOnDemand) {
    std::string nested = mTemp.file("a/b/data");
    files().setWritablePath(nested);
    // Setting the path must not touch the disk; the directory appears when getWritablePath() is
    // called.
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_EQ(files().getWritablePath(), nested + '/');
    EXPECT_TRUE(fs::is_directory(nested));

    // dir() already ends with a slash, and a second one must not be added.
    files().setWritablePath(mTemp.dir());
    EXPECT_EQ(files().getWritablePath(), mTemp.dir());
}

TEST_F(FileUtilsTest, RelativeWritablePathIsMadeAbsolute) {
    std::error_code error;
    fs::path previous = fs::current_path();
    fs::current_path(mTemp.path());
    files().setWritablePath("saves");
    // The working directory is restored before the getter runs, so the expected result needs
    // "saves" to be resolved when it was set. The overload with an error code does not throw.
    fs::current_path(previous, error);
    EXPECT_EQ(files().getWritablePath(), mTemp.dir() + "saves/");
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(FileUtils::defaultWritablePath("game"), "/data/xdg/game/");
    }
    {
        // A relative XDG_DATA_HOME counts as if it were unset, so the path falls back to HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(FileUtils::defaultWritablePath("game"), "/home/player/.local/share/game/");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(FileUtils::defaultWritablePath("game"), "/home/player/.local/share/game/");

    // Points into the temporary directory because getWritablePath() creates what it returns. The
    // string behind c_str() lives until the end of this statement, long enough for setenv to copy
    // it. The ScopedEnv objects unwind in reverse order, so this one restores "unset" and the
    // earlier one then restores the original value.
    ScopedEnv xdgForDefault("XDG_DATA_HOME", mTemp.file("xdg").c_str());
    // An empty path selects the default location, with "nugget-rush" as the directory name.
    files().setWritablePath("");
    EXPECT_EQ(files().getWritablePath(), mTemp.file("xdg") + "/nugget-rush/");
}

TEST_F(FileUtilsTest, LooksUpRelativeNamesUnderTheSearchRoot) {
    fs::create_directories(mTemp.path() / "Image");
    writePlain(mTemp.file("Image/bg.jpg"), "jpg");
    files().setSearchRoot(mTemp.path().string());

    EXPECT_EQ(files().fullPathForFilename("Image/bg.jpg"), mTemp.dir() + "Image/bg.jpg");
    EXPECT_EQ(files().fullPathForFilename("Image/missing.jpg"), "");
    EXPECT_EQ(files().fullPathForFilename("Image"), "") << "a directory is not a file";
    EXPECT_EQ(files().fullPathForFilename(""), "");
    EXPECT_EQ(files().fullPathForFilename("/no/such/save.plist"), "/no/such/save.plist")
        << "absolute names pass unchanged so a file can be looked up before its first save";

    EXPECT_TRUE(files().isFileExist("Image/bg.jpg"));
    EXPECT_TRUE(files().isFileExist(mTemp.file("Image/bg.jpg")));
    EXPECT_FALSE(files().isFileExist("Image"));
    EXPECT_FALSE(files().isFileExist("nothing"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesIncludingBinaryAndEmptyOnFailure) {
    // The explicit length of 5 keeps the bytes after the NUL, which a plain C string conversion
    // would cut off. The 0xff byte is not valid UTF-8, so any text conversion would show up.
    const std::string binary("a\0b\xff\n", 5);
    writePlain(mTemp.file("blob"), binary);
    files().setSearchRoot(mTemp.dir());

    EXPECT_EQ(files().getStringFromFile("blob"), binary);
    std::vector<unsigned char> data = files().getDataFromFile(mTemp.file("blob"));
    EXPECT_EQ(std::string(data.begin(), data.end()), binary);

    EXPECT_EQ(files().getStringFromFile("missing"), "");
    EXPECT_TRUE(files().getDataFromFile("missing").empty());
    EXPECT_EQ(files().getStringFromFile(mTemp.dir()), "") << "a directory reads as nothing";
}

TEST_F(FileUtilsTest, AtomicWriteCreatesAndReplacesWithoutLeftovers) {
    std::string target = mTemp.file("game_data.plist");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "first"));
    // The sizes go from 5 bytes to 100000 and then to 0, so both growing and shrinking are
    // covered; a leftover tail of the long content would show in the last read.
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, std::string(100000, 'x')));
    EXPECT_EQ(files().getStringFromFile(target), std::string(100000, 'x'));
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, ""));
    EXPECT_EQ(files().getStringFromFile(target), "");
    // One name in the directory means that no temporary file outlived the three writes.
    EXPECT_EQ(namesIn(mTemp.path()), std::vector<std::string>{"game_data.plist"});
}

TEST_F(FileUtilsTest, AtomicWriteGivesUsualPermissions) {
    // The umask belongs to the whole process, so it is fixed here for a predictable result and put
    // back before the ASSERT, which would leave the function early. The expected mode is 0644,
    // which is 0666 without the bits in 022.
    mode_t previous = ::umask(022);
    std::string target = mTemp.file("settings.plist");
    bool written = FileUtils::writeFileAtomically(target, "x");
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FileUtilsTest, DiskFullHalfWayKeepsTheOldFileAndRemovesTheTemporary) {
    std::string target = mTemp.file("game_data.plist");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "old content"));
    FileUtils::setWriteFunctionForTesting(&writeUntilDiskFull);
    // The limits fail the write at the first byte, after one byte, half way and one byte short.
    // With 999, the hook takes 999 of the 1000 bytes and refuses the last one.
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{500}, std::size_t{999}}) {
        gBytesLeft = limit;
        EXPECT_FALSE(FileUtils::writeFileAtomically(target, std::string(1000, 'n')))
            << "limit " << limit;
        EXPECT_EQ(files().getStringFromFile(target), "old content") << "limit " << limit;
        EXPECT_EQ(namesIn(mTemp.path()), std::vector<std::string>{"game_data.plist"});
    }
    // The hook is still installed. The budget reaches 0 exactly when the content is written, so a
    // further attempt to write content would fail with ENOSPC.
    gBytesLeft = 1000;
    EXPECT_TRUE(FileUtils::writeFileAtomically(target, std::string(1000, 'n')))
        << "exactly enough room is enough";
}

TEST_F(FileUtilsTest, ShortAndInterruptedWritesStillWriteEverything) {
    FileUtils::setWriteFunctionForTesting(&writeOneByteAfterInterrupts);
    // The first three calls fail with EINTR and must be retried. After that the 13 bytes of the
    // text go out one per call, so the writer has to advance by the returned count.
    gInterruptsLeft = 3;
    std::string target = mTemp.file("f");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "several bytes"));
    EXPECT_EQ(files().getStringFromFile(target), "several bytes");
}

TEST_F(FileUtilsTest, AtomicWriteFailsCleanlyOnBadTargets) {
    EXPECT_FALSE(FileUtils::writeFileAtomically(mTemp.file("no/such/dir/f"), "x"));
    EXPECT_FALSE(FileUtils::writeFileAtomically("", "x"));
    EXPECT_FALSE(FileUtils::writeFileAtomically(mTemp.dir(), "x"));

    // The directory is not empty, so its content shows whether it was touched.
    fs::create_directory(mTemp.path() / "taken");
    writePlain(mTemp.file("taken/inside"), "keep");
    EXPECT_FALSE(FileUtils::writeFileAtomically(mTemp.file("taken"), "x"))
        << "a directory in the way is not replaced";
    EXPECT_EQ(files().getStringFromFile(mTemp.file("taken/inside")), "keep");
    // Also shows that the failed writes left no temporary file next to the target.
    EXPECT_EQ(namesIn(mTemp.path()), std::vector<std::string>{"taken"});
}

// The browser saves its storage from this listener: it must hear of every file put in place,
// see the new content when told, and hear nothing of a write that failed.
TEST_F(FileUtilsTest, WriteListenerHearsOfEachCompletedWriteOnly) {
    std::vector<std::string> heard;
    // Reading the file back inside the callback records what is on disk at that moment, so a call
    // made before the new file is in place would record the old content.
    FileUtils::setWriteListener([&](const std::string& path) {
        heard.push_back(path + "=" + FileUtils::getInstance().getStringFromFile(path));
    });
    const std::string target = mTemp.file("game_data.plist");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "one"));
    EXPECT_FALSE(FileUtils::writeFileAtomically(mTemp.file("no/such/dir/f"), "x"));
    FileUtils::setWriteFunctionForTesting(&writeUntilDiskFull);
    // Lets one byte of "two" through and then fails, so the failure comes after writing has begun.
    gBytesLeft = 1;
    EXPECT_FALSE(FileUtils::writeFileAtomically(target, "two"));
    FileUtils::setWriteFunctionForTesting(nullptr);
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "three"));
    EXPECT_EQ(heard, (std::vector<std::string>{target + "=one", target + "=three"}));

    FileUtils::setWriteListener({});
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "four"));
    EXPECT_EQ(heard.size(), 2U) << "a removed listener hears nothing";
}

} // namespace
