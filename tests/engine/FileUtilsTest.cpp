/*
 * Exercises file lookup, the writable directory and atomic writes against real files in a
 * temporary directory. Failures are produced by swapping the write call for a hook that runs out
 * of room or returns early, and by targets that can't be replaced. After a failed write the tests
 * look at the old content and at the full list of names in the directory, so a forgotten temporary
 * shows up as an extra name. The hook and the write listener are static, so they outlive a test
 * unless they are cleared.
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

// The stream is a temporary that closes at the end of the statement, so the content is on file
// when this returns.
void writePlain(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Directory iteration has no fixed order, so the names are sorted to be comparable with a literal
// list.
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
        // The old value is copied before the change, because setenv may invalidate the pointer
        // getenv returned.
        const char* old = std::getenv(name);
        // Tells a variable that was unset from one that was set to an empty string, so the
        // destructor can restore either.
        mHadOld = old != nullptr;
        mOld = mHadOld ? old : "";
        // A null value means the variable is to be absent during the scope.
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
    bool mHadOld = false;
};

// Write hooks standing in for a disk that fills up or a kernel that returns short writes.
std::size_t gBytesLeft = 0;
// How many calls in a row fail with EINTR before writing starts; set by the test that installs the
// hook.
int gInterruptsLeft = 0;

// Writes what still fits and fails only on the next call, as a real disk does. With 500 left, a
// write of 1000 returns 500 and the following one returns -1 with ENOSPC. The caller must set
// gBytesLeft before each use, as it is used up.
ssize_t writeUntilDiskFull(int fd, const void* data, std::size_t size) {
    if (gBytesLeft == 0) {
        errno = ENOSPC;
        return -1;
    }
    std::size_t chunk = std::min(size, gBytesLeft);
    gBytesLeft -= chunk;
    return ::write(fd, data, chunk);
}

// The two obstacles a write loop must cope with: calls that fail with EINTR and have to be
// repeated, then calls that accept one byte at a time.
ssize_t writeOneByteAfterInterrupts(int fd, const void* data, std::size_t size) {
    if (gInterruptsLeft > 0) {
        --gInterruptsLeft;
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, std::min<std::size_t>(size, 1));
}

class FileUtilsTest : public ::testing::Test {
protected:
    // Drops the shared instance, so a search root or writable path set by an earlier test does not
    // carry over.
    void SetUp() override { FileUtils::destroyInstance(); }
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
    // Setting the path creates nothing; the directory appears when the path is asked for.
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_EQ(files().getWritablePath(), nested + '/');
    EXPECT_TRUE(fs::is_directory(nested));

    files().setWritablePath(mTemp.dir());
    // dir() already ends in a slash, and no second one is added.
    EXPECT_EQ(files().getWritablePath(), mTemp.dir());
}

TEST_F(FileUtilsTest, RelativeWritablePathIsMadeAbsolute) {
    std::error_code error;
    fs::path previous = fs::current_path();
    fs::current_path(mTemp.path());
    files().setWritablePath("saves");
    // Going back before the path is read proves that it was resolved when set; resolved later, it
    // would land under the previous directory. The error code overload keeps this step from
    // throwing.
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
        // A relative XDG_DATA_HOME is ignored and HOME decides, just as when the variable is unset
        // below.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        EXPECT_EQ(FileUtils::defaultWritablePath("game"), "/home/player/.local/share/game/");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(FileUtils::defaultWritablePath("game"), "/home/player/.local/share/game/");

    // Overrides the unset variable from a few lines up. The guards are destroyed in reverse order,
    // so this one puts back "unset" and the earlier one then restores the value from before the
    // test.
    ScopedEnv xdgForDefault("XDG_DATA_HOME", mTemp.file("xdg").c_str());
    // An empty path selects the default, which is now under the temporary directory, so nothing is
    // created in the user's home.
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
    // The length is given because the content has a zero byte in it; without it the string would
    // stop after "a".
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
    // Goes from 5 bytes to 100000 and then to none, so remains of a longer earlier version would
    // be noticed.
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, std::string(100000, 'x')));
    EXPECT_EQ(files().getStringFromFile(target), std::string(100000, 'x'));
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, ""));
    EXPECT_EQ(files().getStringFromFile(target), "");
    // An empty result above could also mean a missing file; the listing shows that the target is
    // there, and alone.
    EXPECT_EQ(namesIn(mTemp.path()), std::vector<std::string>{"game_data.plist"});
}

TEST_F(FileUtilsTest, AtomicWriteGivesUsualPermissions) {
    mode_t previous = ::umask(022);
    std::string target = mTemp.file("settings.plist");
    // The result is kept and checked only after the umask is restored: the umask belongs to the
    // whole process, and a failing ASSERT_TRUE would return before putting it back.
    const bool written = static_cast<bool>(FileUtils::writeFileAtomically(target, "x"));
    ::umask(previous);
    ASSERT_TRUE(written);
    // 0666 with the umask 022 taken off gives 0644.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
}

TEST_F(FileUtilsTest, DiskFullHalfWayKeepsTheOldFileAndRemovesTheTemporary) {
    std::string target = mTemp.file("game_data.plist");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "old content"));
    FileUtils::setWriteFunctionForTesting(&writeUntilDiskFull);
    // Covers failure on the very first call (0), after some bytes (1 and 500) and one byte short
    // of the end (999).
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{500}, std::size_t{999}}) {
        gBytesLeft = limit;
        EXPECT_FALSE(FileUtils::writeFileAtomically(target, std::string(1000, 'n')))
            << "limit " << limit;
        EXPECT_EQ(files().getStringFromFile(target), "old content") << "limit " << limit;
        EXPECT_EQ(namesIn(mTemp.path()), std::vector<std::string>{"game_data.plist"});
    }
    // The budget reaches zero with the last byte, so even one more non-empty write call would fail
    // here.
    gBytesLeft = 1000;
    EXPECT_TRUE(FileUtils::writeFileAtomically(target, std::string(1000, 'n')))
        << "exactly enough room is enough";
}

TEST_F(FileUtilsTest, ShortAndInterruptedWritesStillWriteEverything) {
    // Three interrupted calls and then 13 calls of one byte each are needed for the 13 characters.
    FileUtils::setWriteFunctionForTesting(&writeOneByteAfterInterrupts);
    gInterruptsLeft = 3;
    std::string target = mTemp.file("f");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "several bytes"));
    EXPECT_EQ(files().getStringFromFile(target), "several bytes");
}

TEST_F(FileUtilsTest, AtomicWriteFailsCleanlyOnBadTargets) {
    EXPECT_FALSE(FileUtils::writeFileAtomically(mTemp.file("no/such/dir/f"), "x"));
    EXPECT_FALSE(FileUtils::writeFileAtomically("", "x"));
    // The target is the directory itself, named with its trailing slash.
    EXPECT_FALSE(FileUtils::writeFileAtomically(mTemp.dir(), "x"));

    fs::create_directory(mTemp.path() / "taken");
    writePlain(mTemp.file("taken/inside"), "keep");
    EXPECT_FALSE(FileUtils::writeFileAtomically(mTemp.file("taken"), "x"))
        << "a directory in the way is not replaced";
    EXPECT_EQ(files().getStringFromFile(mTemp.file("taken/inside")), "keep");
    EXPECT_EQ(namesIn(mTemp.path()), std::vector<std::string>{"taken"});
}

// The browser saves its storage from this listener: it must hear of every file put in place,
// see the new content when told, and hear nothing of a write that failed.
TEST_F(FileUtilsTest, WriteListenerHearsOfEachCompletedWriteOnly) {
    std::vector<std::string> heard;
    FileUtils::setWriteListener([&](const std::string& path) {
        // Reads the file from inside the callback, so the entry records what a reader sees at that
        // moment, not what was meant to be written.
        heard.push_back(path + "=" + FileUtils::getInstance().getStringFromFile(path));
    });
    const std::string target = mTemp.file("game_data.plist");
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "one"));
    EXPECT_FALSE(FileUtils::writeFileAtomically(mTemp.file("no/such/dir/f"), "x"));
    FileUtils::setWriteFunctionForTesting(&writeUntilDiskFull);
    // One byte of "two" gets written before the failure, and even so the listener must stay
    // silent.
    gBytesLeft = 1;
    EXPECT_FALSE(FileUtils::writeFileAtomically(target, "two"));
    FileUtils::setWriteFunctionForTesting(nullptr);
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "three"));
    EXPECT_EQ(heard, (std::vector<std::string>{target + "=one", target + "=three"}));

    FileUtils::setWriteListener({});
    ASSERT_TRUE(FileUtils::writeFileAtomically(target, "four"));
    EXPECT_EQ(heard.size(), 2U) << "a removed listener hears nothing";
}

// One way for a write to fail, with the error it must report. `prepare` is a plain function
// pointer, so its lambdas can't capture and get the directory as an argument.
struct FailedWriteCase {
    const char* name;
    // Makes a write to the path it returns fail, inside the test's directory.
    std::string (*prepare)(const test::TempDirectory& temp);
    std::error_code expected;
};

// Gives a code in the generic category. Comparing two error codes compares their categories as
// well as their numbers, so a result with the right errno in another category would not match.
std::error_code posix(std::errc error) {
    return std::make_error_code(error);
}

TEST_F(FileUtilsTest, FailedWriteSaysWhyAndLeavesWhatWasThere) {
    const FailedWriteCase cases[] = {
        {"a missing directory", [](const test::TempDirectory& t) { return t.file("no/dir/f"); },
         posix(std::errc::no_such_file_or_directory)},
        {"a file as the directory",
         [](const test::TempDirectory& t) {
             writePlain(t.file("plain"), "keep");
             return t.file("plain/f");
         },
         posix(std::errc::not_a_directory)},
        {"a directory in the way",
         [](const test::TempDirectory& t) {
             fs::create_directory(t.path() / "taken");
             return t.file("taken");
         },
         posix(std::errc::is_a_directory)},
        {"a full disk",
         [](const test::TempDirectory& t) {
             writePlain(t.file("f"), "keep");
             // Three of the 11 bytes of "new content" fit, so the failure comes with the new
             // content partly written.
             gBytesLeft = 3;
             FileUtils::setWriteFunctionForTesting(&writeUntilDiskFull);
             return t.file("f");
         },
         posix(std::errc::no_space_on_device)},
        {"a pipe",
         [](const test::TempDirectory& t) {
             ::mkfifo(t.file("pipe").c_str(), 0600);
             return t.file("pipe");
         },
         eng::notARegularFile()},
        {"a link to a pipe",
         [](const test::TempDirectory& t) {
             ::mkfifo(t.file("pipe").c_str(), 0600);
             // The write must look at what the link leads to, as the link itself is not a pipe.
             fs::create_symlink(t.file("pipe"), t.file("link"));
             return t.file("link");
         },
         eng::notARegularFile()},
    };
    for (const FailedWriteCase& c : cases) {
        // A fresh directory for each case, so the names reused between cases ("f", "pipe") do not
        // meet.
        test::TempDirectory temp;
        const std::string path = c.prepare(temp);
        // Taken after `prepare`, so it includes what the case set up and any further name must
        // come from the write.
        std::vector<std::string> before = namesIn(temp.path());
        const eng::WriteResult result = FileUtils::writeFileAtomically(path, "new content");
        // The full disk case installs the hook; it is cleared here so that the next case starts
        // with real writes.
        FileUtils::setWriteFunctionForTesting(nullptr);
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.error, c.expected) << c.name << ": " << result.error.message();
        EXPECT_EQ(namesIn(temp.path()), before) << c.name << ": nothing left behind";
        // The regular files that the cases prepare have one of these names and hold "keep"; cases
        // without them skip the check.
        for (const char* name : {"plain", "f"}) {
            if (fs::exists(temp.file(name))) {
                EXPECT_EQ(files().getStringFromFile(temp.file(name)), "keep") << c.name;
            }
        }
        if (fs::exists(temp.file("pipe"))) {
            // Only the type is checked, since opening a pipe for reading would block with no
            // writer at the other end.
            EXPECT_TRUE(fs::is_fifo(temp.file("pipe"))) << c.name << ": the pipe stays";
        }
    }
}

TEST_F(FileUtilsTest, WriteThroughALinkReplacesTheFileItNamesAndKeepsTheLink) {
    writePlain(mTemp.file("real"), "old");
    fs::create_symlink(mTemp.file("real"), mTemp.file("link"));
    ASSERT_TRUE(FileUtils::writeFileAtomically(mTemp.file("link"), "new"));
    // Renaming a temporary onto the link's own path would have turned it into a regular file and
    // left "real" with the old content.
    EXPECT_TRUE(fs::is_symlink(mTemp.file("link")));
    EXPECT_EQ(files().getStringFromFile(mTemp.file("real")), "new");
    EXPECT_EQ(namesIn(mTemp.path()), (std::vector<std::string>{"link", "real"}));
}

// Killed during a save, a game leaves "<file>.tmp.<pid>.<n>" behind; the next start clears
// those of processes that are gone, and nothing else.
TEST_F(FileUtilsTest, StaleTemporariesAreRemovedAndNothingElse) {
    const std::string gone = "2147483647"; // past any pid the kernel hands out
    // The process with this pid is plainly running, yet a leftover carrying it counts as stale,
    // unlike the one of pid 1 below.
    const std::string mine = std::to_string(::getpid());
    const std::vector<std::string> stale = {
        "game_data.plist.tmp." + gone + ".0",
        "settings.plist.tmp." + gone + ".17",
        "game_data.plist.tmp." + mine + ".3",
    };
    // Apart from the ordinary files and the one whose process runs, each name misses the pattern
    // in one place: no pid, no counter, a counter that is not a number, a signed pid, something
    // after the counter, or nothing before ".tmp".
    const std::vector<std::string> kept = {
        "game_data.plist",
        "settings.plist",
        "screenshot-1.png",
        "game_data.plist.tmp.1.0", // pid 1 always runs
        "game_data.plist.tmp",
        "game_data.plist.tmp." + gone,
        "game_data.plist.tmp." + gone + ".x",
        "game_data.plist.tmp.-5.1",
        "game_data.plist.tmp.+5.1",
        "game_data.plist.tmp." + gone + ".1.bak",
        ".tmp." + gone + ".1",
        "notes.txt",
    };
    for (const std::string& name : stale) {
        writePlain(mTemp.file(name), "half");
    }
    for (const std::string& name : kept) {
        writePlain(mTemp.file(name), "keep");
    }
    // The names of these two fit the pattern, but neither is a regular file, so both must stay.
    fs::create_directory(mTemp.path() / ("folder.tmp." + gone + ".1"));
    fs::create_symlink(mTemp.file("notes.txt"), mTemp.file("link.tmp." + gone + ".1"));

    EXPECT_EQ(FileUtils::removeStaleTemporaries(mTemp.dir()), 3);
    std::vector<std::string> expected = kept;
    expected.push_back("folder.tmp." + gone + ".1");
    expected.push_back("link.tmp." + gone + ".1");
    // `kept` is not in sorted order and two names were appended, while namesIn() returns a sorted
    // list.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(mTemp.path()), expected);
    EXPECT_EQ(files().getStringFromFile(mTemp.file("notes.txt")), "keep");
    // A directory that does not exist counts as having nothing to remove.
    EXPECT_EQ(FileUtils::removeStaleTemporaries(mTemp.file("no/such/dir")), 0);
}

} // namespace
