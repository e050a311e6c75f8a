// Damaged saved games by the thousand: real save files the game wrote with the rope swinging,
// going out and coming back loaded, and between levels, mutated by a seeded generator, fed to the
// dictionary reader and resumed through the play scene's start. Nothing may crash or trip the
// sanitizers, and whatever the file, the resumed level starts in a state the frame step can run.
#include "PlayFixture.h"
#include "engine/Plist.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "targets/BaseTarget.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr unsigned kSeed = 20261222;
constexpr int kIterations = 3000;

const Placement kLayout[] = {still(kTargetGoldTiny, 469, 300), tnt(469, 380), tnt(560, 380),
                             mouse(200, 200, 700, 200), still(kTargetDiamond, 800, 120)};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Texts that have broken readers before: signs, overflow, non-numbers, empty.
const char* const kOddNumbers[] = {
    "-1",    "0",     "2147483647", "-2147483648", "99999999999999999999", "nan",  "inf", "-inf",
    "1e39",  "-1e39", "",           "abc",         "4294967296",           "0x10", "  7", "-0",
    "1e-50", "3.5",   "+-2",        "1.8"};
const char* const kKeys[] = {"KEY_LEVEL",
                             "KEY_SCORE",
                             "KEY_TIME",
                             "KEY_COUNT_BOMB",
                             "KEY_IS_ROTATE_ROPE",
                             "KEY_IS_MOVE_ROPE",
                             "KEY_IS_MOVE_BACK_ROPE",
                             "KEY_INDEX_TARGET_EATE",
                             "KEY_VALUE_SCALE_Y_ROPE",
                             "KEY_VELOCITY_MOVE_BACK_ROPE",
                             "KEY_SIN_ROTATION_ROPE",
                             "key_item_miner0",
                             "key_item_miner4",
                             "key_item_miner-1",
                             "key_item_miner99999999999"};
const char* const kElementNames[] = {"integer", "real",  "string", "true", "false",
                                     "dict",    "array", "key",    "data", "plist"};

class Mutator {
public:
    explicit Mutator(std::vector<std::string> seeds) : mSeeds(std::move(seeds)) {}

    std::string next() {
        std::string text = pickSeed();
        const int rounds = 1 + below(3);
        for (int i = 0; i < rounds; ++i) {
            mutate(text);
        }
        return text;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(mRandom); }
    std::size_t at(const std::string& text) {
        return text.empty() ? 0 : static_cast<std::size_t>(below(static_cast<int>(text.size())));
    }
    const std::string& pickSeed() {
        return mSeeds[static_cast<std::size_t>(below(static_cast<int>(mSeeds.size())))];
    }
    template <std::size_t N> const char* pick(const char* const (&list)[N]) {
        return list[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

    // Mostly changes that keep the file well-formed, so that most mutations get past the
    // reader into the resume.
    void mutate(std::string& text) {
        switch (below(10)) {
        case 0: // a flipped byte
            if (!text.empty()) {
                text[at(text)] = static_cast<char>(below(256));
            }
            break;
        case 1: // cut short
            text.resize(at(text));
            break;
        case 2: { // a piece gone, or a piece of some save copied in
            const std::string& other = pickSeed();
            const std::size_t from = at(other);
            text.erase(at(text), static_cast<std::size_t>(below(64)));
            text.insert(at(text), other.substr(from, static_cast<std::size_t>(below(200))));
            break;
        }
        case 3:
        case 4:
        case 5:
            replaceValue(text, pick(kOddNumbers), nullptr);
            break;
        case 6:
            replaceBetween(text, "<key>", "</key>", pick(kKeys));
            break;
        case 7:
            replaceValue(text, nullptr, pick(kElementNames));
            break;
        default: // a whole line twice or not at all
            duplicateOrDropLine(text);
            break;
        }
    }

    // Replaces the text between an `open` at a random place and the next `close`.
    void replaceBetween(std::string& text, const char* open, const char* close,
                        const std::string& with) {
        const std::size_t start = text.find(open, at(text));
        if (start == std::string::npos) {
            return;
        }
        const std::size_t from = start + std::char_traits<char>::length(open);
        const std::size_t end = text.find(close, from);
        if (end != std::string::npos) {
            text.replace(from, end - from, with);
        }
    }

    // The value element after a key from a random place on: its text, or its name in both
    // of its tags, so that the file stays well-formed.
    void replaceValue(std::string& text, const char* value, const char* name) {
        const std::size_t key = text.find("</key>", at(text));
        const std::size_t open = text.find('<', key == std::string::npos ? text.size() : key + 6);
        const std::size_t openEnd = text.find('>', open == std::string::npos ? text.size() : open);
        const std::size_t close =
            text.find("</", openEnd == std::string::npos ? text.size() : openEnd);
        const std::size_t closeEnd =
            text.find('>', close == std::string::npos ? text.size() : close);
        if (closeEnd == std::string::npos) {
            return;
        }
        const std::string element = text.substr(open + 1, openEnd - open - 1);
        const std::string content = text.substr(openEnd + 1, close - openEnd - 1);
        const std::string newName = name ? name : element;
        const std::string newContent = value ? value : content;
        text.replace(open, closeEnd + 1 - open,
                     "<" + newName + ">" + newContent + "</" + newName + ">");
    }

    void duplicateOrDropLine(std::string& text) {
        const std::size_t start = text.find('\n', at(text));
        if (start == std::string::npos) {
            return;
        }
        const std::size_t end = text.find('\n', start + 1);
        if (end == std::string::npos) {
            return;
        }
        const std::string line = text.substr(start, end - start);
        if (below(2) == 0) {
            text.insert(start, line);
        } else {
            text.erase(start, end - start);
        }
    }

    std::vector<std::string> mSeeds;
    std::mt19937 mRandom{kSeed};
};

class SavedGameFuzzTest : public PlayFixture {
protected:
    void SetUp() override {
        // Before the game starts, so that its first play scene is built from it too.
        LevelGame::setLayoutForTesting(kLayout);
        PlayFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Every resume flushes the stored settings, and a thousand syncs to a disk take far
        // longer than the game itself: a memory-backed directory keeps the loop short.
        if (std::filesystem::is_directory("/dev/shm")) {
            mMemoryDir = "/dev/shm/nr-saved-game-fuzz-" + std::to_string(::getpid());
            std::filesystem::create_directories(mMemoryDir);
            eng::FileUtils::getInstance().setWritablePath(mMemoryDir.string());
            eng::UserDefault::getInstance().reload();
        }
        run("level 1\nframes 31\n");
    }
    void TearDown() override {
        PlayFixture::TearDown();
        if (!mMemoryDir.empty()) {
            std::filesystem::remove_all(mMemoryDir);
        }
    }
    std::string saveNow() {
        scene().saveGame();
        return readFile(GameScene::savedGamePath());
    }

    // The game's own files: swinging, going out, coming back with a nugget, with a wrecked
    // barrel, and the between-levels save.
    std::vector<std::string> realSaves() {
        std::vector<std::string> saves;
        run("money 640\ndynamite 3\nboost lucky_clover\nframes 10\n");
        saves.push_back(saveNow());
        launchAt(0);
        run("frames 6\n");
        saves.push_back(saveNow());
        untilClawTurnsBack();
        run("frames 2\n");
        saves.push_back(saveNow());
        runUntil([this] { return scene().isRotateRope(); }, HeadlessGame::kFramesClawHome,
                 "the nugget at the top");
        run("frames 60\n");
        launchAt(0);
        untilClawTurnsBack();
        saves.push_back(saveNow());
        scene().saveDataForShopScene();
        saves.push_back(readFile(GameScene::savedGamePath()));
        return saves;
    }

    std::filesystem::path mMemoryDir;
};

TEST_F(SavedGameFuzzTest, MutatedSavesNeverCrashTheReaderOrTheResume) {
    const std::vector<std::string> seeds = realSaves();
    for (const std::string& seed : seeds) {
        ASSERT_FALSE(eng::readPlistString(seed).empty()) << seed;
    }
    Mutator mutator(seeds);
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    // Each file that holds no saved game says so on the log: a line per iteration.
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < kIterations; ++i) {
        const std::string file = mutator.next();
        eng::readPlistString(file);
        { std::ofstream(GameScene::savedGamePath(), std::ios::binary | std::ios::trunc) << file; }
        settings.setIntegerForKey("IS_SAVE_GAME", 1);
        run("level 1\n");
        // Whatever the file held, the level starts as the frame step expects it.
        const GameScene& play = scene();
        ASSERT_GE(GameScene::mCountBombGame, 0) << file;
        ASSERT_LE(GameScene::mCountBombGame, 4) << file;
        for (const BaseTarget* target : play.getArrTargetLive()) {
            ASSERT_TRUE(target->isVisible()) << file;
        }
        if (const BaseTarget* caught = play.getTargetEate()) {
            ASSERT_TRUE(caught->isVisible()) << file;
            ASSERT_TRUE(play.getHook()->isClosed()) << file;
        }
        ASSERT_EQ(settings.getIntegerForKey("IS_SAVE_GAME"), 0);
        // Now and then long enough for a restored claw to come home and launch again.
        run(i % 50 == 0 ? "frames 150\ntap 480 300\nframes 150\n" : "frames 5\n");
    }
    ::testing::internal::GetCapturedStderr();
}

} // namespace
