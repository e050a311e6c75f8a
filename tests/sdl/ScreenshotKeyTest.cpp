/*
 * Checks how screenshots are numbered, written and reported, first by calling nextScreenshotPath
 * and writePngFile directly and then by running a small application that presses F12 by itself. A
 * full disk is imitated by writeUntilFull, which FileUtils is told to use for writing and which
 * spends the shared budget gRoomLeft. A test therefore sets that budget before anything is written
 * and passes nullptr afterwards to end the imitation. Results are read from a temporary directory
 * and, for a failed save, from the lines that LogRecorder catches.
 */
#include "SdlTestSupport.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/sdl/ScreenshotFiles.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlHost.h"
#include "tests/engine/TempDirectory.h"

#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace eng {
namespace {

// The unnamed stream closes at the end of the statement, so the one-byte file is complete on
// return.
void touch(const std::string& path) {
    std::ofstream(path) << "x";
}

struct NumberingCase {
    std::vector<std::string> existing;
    std::string expected;
};

TEST(ScreenshotFilesTest, TheNextNumberIsOnePastTheHighestScreenshot) {
    // A gap is not filled: 1 and 3 give 4. Numbers compare as numbers: 10 beats 9, though it sorts
    // before it as text. In the last case no name counts, neither number 0 nor a `.tmp` leftover,
    // so numbering starts at 1.
    const std::vector<NumberingCase> cases = {
        {{}, "screenshot-1.png"},
        {{"screenshot-1.png"}, "screenshot-2.png"},
        {{"screenshot-1.png", "screenshot-3.png"}, "screenshot-4.png"},
        {{"screenshot-9.png", "screenshot-10.png"}, "screenshot-11.png"},
        {{"screenshot-0.png", "screenshot-x.png", "screenshot-2.jpg", "screenshot-.png",
          "settings.plist", "screenshot-5.png.tmp"},
         "screenshot-1.png"},
    };
    for (const NumberingCase& c : cases) {
        // A new directory for each case keeps its files out of the next one's count.
        test::TempDirectory dir;
        for (const std::string& name : c.existing) {
            touch(dir.file(name));
        }
        EXPECT_EQ(nextScreenshotPath(dir.dir()), dir.dir() + c.expected)
            << "after " << testing::PrintToString(c.existing);
    }
    // A directory that cannot be listed is treated like an empty one.
    EXPECT_EQ(nextScreenshotPath("/nonexistent/dir/"), "/nonexistent/dir/screenshot-1.png");
}

// The room left on the disk, in bytes.
std::size_t gRoomLeft = 0;

// Behaves like write() on a disk that fills up: first a short count, then an error. With 20 bytes
// left, a request for 33 writes 20 and the next call fails with ENOSPC.
ssize_t writeUntilFull(int fd, const void* data, std::size_t size) {
    if (gRoomLeft == 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t chunk = std::min(size, gRoomLeft);
    gRoomLeft -= chunk;
    return ::write(fd, data, chunk);
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order, so the names are sorted to be compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ScreenshotFilesTest, APictureIsWrittenWholeOrNotAtAll) {
    test::TempDirectory dir;
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(picture, nullptr);
    touch(dir.file("older.png"));
    FileUtils::setWriteFunctionForTesting(&writeUntilFull);
    for (const char* name : {"older.png", "new.png"}) {
        // Filled up again for each name, since the attempt before used it up.
        gRoomLeft = 20; // past the signature and into the header
        EXPECT_FALSE(writePngFile(picture.get(), dir.file(name))) << name << " on a full disk";
    }
    FileUtils::setWriteFunctionForTesting(nullptr);
    // Also proves that no partly written or temporary file stays behind.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"older.png"});
    std::ifstream older(dir.file("older.png"));
    // The older file still has its own contents, so the failed save did not even empty it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "x");

    // The same picture saves once the real write is back, so the failures above came from the full
    // disk.
    ASSERT_TRUE(writePngFile(picture.get(), dir.file("new.png")));
    SurfacePtr back(IMG_Load(dir.file("new.png").c_str()));
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 16);
    EXPECT_EQ(back->h, 8);
}

// A game of one red screen that, once a few frames are on screen, presses and releases F12
// and then closes the window.
class RedScreenApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& director = Director::getInstance();
        // The window is half the design size each way, so the 960 × 640 expected of the screenshot
        // cannot simply be the window's own size.
        GLView* view = GLView::createWithRect("F12", Rect(0, 0, 480, 320));
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
        director.setOpenGLView(view);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}));
        // An interval of 0 runs step() on each frame.
        scene->schedule([this](float) { step(); }, 0, "script");
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    void step() {
        ++mFrames;
        if (mFrames == 3) {
            pushKey(SDL_KEYDOWN);
            pushKey(SDL_KEYUP);
        }
        // Three frames after the key, which leaves time for the release to be handled and the
        // picture saved before the loop ends.
        if (mFrames == 6) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    static void pushKey(Uint32 type) {
        SDL_Event key{};
        // SDL_Event is a union whose members all begin with the type, so this line and the next
        // write the same field.
        key.type = type;
        key.key.type = type;
        key.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&key);
    }
    int mFrames = 0;
};

TEST(ScreenshotKeyTest, ReleasingF12SavesTheFrameOnScreenAsTheNextScreenshot) {
    test::useHeadlessSdlDrivers();
    test::TempDirectory dir;
    // With number 4 already there, the next picture must be number 5.
    touch(dir.file("screenshot-4.png"));
    FileUtils::getInstance().setWritablePath(dir.dir());
    RedScreenApp app;
    EXPECT_EQ(runWindowed(app), 0);
    FileUtils::getInstance().setWritablePath("");

    EXPECT_FALSE(std::filesystem::exists(dir.file("screenshot-6.png"))) << "one picture per press";
    SurfacePtr shot(IMG_Load(dir.file("screenshot-5.png").c_str()));
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 640);
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_NE(pixels, nullptr);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // The pixel in row 320, column 480, the centre of the picture.
    SDL_GetRGBA(static_cast<const Uint32*>(pixels->pixels)[320 * pixels->pitch / 4 + 480],
                pixels->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
}

// Every line SDL logs while it lives, in place of the usual output.
class LogRecorder {
public:
    LogRecorder() {
        SDL_LogGetOutputFunction(&mPrevious, &mPreviousData);
        SDL_LogSetOutputFunction(&record, this);
    }
    ~LogRecorder() { SDL_LogSetOutputFunction(mPrevious, mPreviousData); }
    // SDL holds a pointer to this object, and a copy would restore the earlier function a second
    // time, so copying is ruled out.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    const std::string& text() const { return mText; }

private:
    static void record(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<LogRecorder*>(self)->mText += std::string(message) + "\n";
    }
    SDL_LogOutputFunction mPrevious = nullptr;
    void* mPreviousData = nullptr;
    std::string mText;
};

TEST(ScreenshotKeyTest, F12OnAFullDiskLeavesNoFileAndSaysSoOnTheLog) {
    test::useHeadlessSdlDrivers();
    test::TempDirectory dir;
    touch(dir.file("screenshot-4.png"));
    FileUtils::getInstance().setWritablePath(dir.dir());
    FileUtils::setWriteFunctionForTesting(&writeUntilFull);
    gRoomLeft = 100;
    RedScreenApp app;
    LogRecorder log;
    // A screenshot that cannot be saved must not end the game, so the run still returns 0.
    EXPECT_EQ(runWindowed(app), 0);
    FileUtils::setWriteFunctionForTesting(nullptr);
    FileUtils::getInstance().setWritablePath("");

    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"screenshot-4.png"});
    // The reason in the message is the system's text for the ENOSPC that writeUntilFull sets.
    EXPECT_NE(log.text().find("Cannot save " + dir.file("screenshot-5.png") +
                              ": No space left on device"),
              std::string::npos)
        << log.text();
}

} // namespace
} // namespace eng
