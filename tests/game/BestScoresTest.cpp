// The best scores board's file: ten best games kept in order, a damaged file read as what it
// still holds (or an empty board), a game that does not make the board leaving the file as
// it was, a failed write keeping the old board.
#include "platform/BestScores.h"

#include "engine/FileUtils.h"
#include "tests/engine/TempDirectory.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// BestScores is used without an object, so what the steps of a test share is the file at
// filePath(). Each test points a new FileUtils at its own temporary directory, which keeps boards
// from leaking between tests.
class BestScoresTest : public ::testing::Test {
protected:
    // The old instance goes first, because the path has to be set on the instance the test will
    // use.
    void SetUp() override {
        eng::FileUtils::destroyInstance();
        eng::FileUtils::getInstance().setWritablePath(mDir.path().string());
    }
    // The write function is put back here too, so a test that ends early cannot leave later tests
    // with failing writes.
    void TearDown() override {
        eng::FileUtils::setWriteFunctionForTesting(nullptr);
        eng::FileUtils::destroyInstance();
    }
    // Goes round BestScores to plant any text. Binary mode keeps the bytes as given, and the
    // temporary stream closes at the end of the statement, so the text is on disk before the next
    // load.
    static void writeFile(const std::string& text) {
        std::ofstream(BestScores::filePath(), std::ios::binary) << text;
    }
    static std::string readFile() {
        return eng::FileUtils::getInstance().getStringFromFile(BestScores::filePath());
    }
    // Reads the board from load() on every call and keeps its order, so comparing the result
    // checks ranking as well as content.
    static std::vector<int> moneyOnBoard() {
        std::vector<int> money;
        for (const FinishedGame& game : BestScores::load()) {
            money.push_back(game.money);
        }
        return money;
    }

    test::TempDirectory mDir;
};

TEST_F(BestScoresTest, KeepsTheTenBestInOrderAndLeavesTheFileWhenAGameDoesNotMakeIt) {
    EXPECT_TRUE(BestScores::load().empty()) << "no file, no games";
    // Eleven games for ten places, out of order: 50 comes last, finds ten better ones and is left
    // out. record() still returns true for it, so true does not mean that the game made the board.
    for (int money : {500, 900, 100, 700, 300, 1000, 200, 800, 400, 600, 50}) {
        ASSERT_TRUE(BestScores::record({money, 3, "2026-12-24"}));
    }
    EXPECT_EQ(moneyOnBoard(),
              (std::vector<int>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
    const std::string before = readFile();
    // 99 is below the tenth game's 100, and the high level 45 does not help: level counts only
    // between games of equal money.
    ASSERT_TRUE(BestScores::record({99, 45, "2026-12-25"}));
    EXPECT_EQ(readFile(), before) << "a game under the tenth changes nothing";

    // Ties with the tenth game on 100 but has level 9 against 3, so it takes the last place and
    // the older game drops off.
    ASSERT_TRUE(BestScores::record({100, 9, "2026-12-26"}));
    // A new start reads the board from the file alone.
    eng::FileUtils::destroyInstance();
    eng::FileUtils::getInstance().setWritablePath(mDir.path().string());
    const std::vector<FinishedGame> games = BestScores::load();
    ASSERT_EQ(games.size(), 10u);
    EXPECT_EQ(games.back().level, 9) << "on equal money the higher level ranks first";
    EXPECT_EQ(games.back().date, "2026-12-26");
}

// What a damaged file still holds is read; whatever does not read as a game is left out.
TEST_F(BestScoresTest, ADamagedFileIsReadAsTheGamesItStillHolds) {
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
    const std::string tail = "</dict></plist>";
    // The values go in as raw XML, so a case can give a value of the wrong type, or none at all by
    // passing an empty string.
    auto game = [](const std::string& money, const std::string& level, const std::string& date) {
        return "<dict><key>MONEY</key>" + money + "<key>LEVEL</key>" + level + "<key>DATE</key>" +
               date + "</dict>";
    };
    const std::string good =
        game("<integer>40</integer>", "<integer>7</integer>", "<string>2026-01-02</string>");
    // Each case pairs a file's text with the money load() should return. The truncated file holds
    // one whole game, yet nothing is expected from it, as its XML is never closed. In the mixed
    // list only the game with 40 is to survive.
    const struct {
        const char* what;
        std::string text;
        std::vector<int> money;
    } cases[] = {
        {"empty", "", {}},
        {"not a property list", "best: 1000", {}},
        {"truncated", head + "<key>GAMES</key><array>" + good, {}},
        {"games not a list", head + "<key>GAMES</key><integer>5</integer>" + tail, {}},
        {"a good game among bad ones",
         head + "<key>GAMES</key><array>" + good + "<integer>3</integer>" +
             game("<string>lots</string>", "<integer>1</integer>", "<string>x</string>") +
             game("<integer>-5</integer>", "<integer>1</integer>", "") +
             game("<integer>2000000000</integer>", "<integer>1</integer>", "") +
             game("<integer>10</integer>", "<integer>46</integer>", "") +
             game("<integer>10</integer>", "<integer>0</integer>", "") + "</array>" + tail,
         {40}},
        {"a bad date is dropped, the game kept",
         head + "<key>GAMES</key><array>" +
             game("<integer>30</integer>", "<integer>2</integer>", "<string>yesterday</string>") +
             "</array>" + tail,
         {30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.text);
        EXPECT_EQ(moneyOnBoard(), c.money);
        // The good game keeps its date, while "yesterday" has to come back as an empty string.
        for (const FinishedGame& kept : BestScores::load()) {
            EXPECT_TRUE(kept.date.empty() || kept.date == "2026-01-02") << kept.date;
        }
    }
    // A valid list without a GAMES key reads as an empty board, and recording onto it must leave
    // exactly the new game.
    writeFile(head + tail);
    ASSERT_TRUE(BestScores::record({5, 1, "2026-01-03"})) << "a damaged board is written anew";
    EXPECT_EQ(moneyOnBoard(), std::vector<int>{5});
}

// Fails the way write() does, with -1 and the reason in errno, which record() is expected to pass
// on in its result.
ssize_t failWithFullDisk(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

TEST_F(BestScoresTest, AFailedWriteSaysWhyAndKeepsTheOldBoard) {
    ASSERT_TRUE(BestScores::record({700, 4, "2026-12-24"}));
    const std::string before = readFile();
    eng::FileUtils::setWriteFunctionForTesting(&failWithFullDisk);
    // 900 beats the 700 on the board, so record() has to try a write; a game that changes nothing
    // would not reach the failing function.
    const eng::WriteResult written = BestScores::record({900, 5, "2026-12-24"});
    eng::FileUtils::setWriteFunctionForTesting(nullptr);
    EXPECT_EQ(written.error, std::error_code(ENOSPC, std::generic_category()));
    EXPECT_EQ(readFile(), before);
}

} // namespace
