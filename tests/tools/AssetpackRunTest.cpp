// The assetpack program end to end on a small art folder: what it writes, that it writes
// the same bytes every run, and how it reports a missing SVG.
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <stb/stb_image.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Runs the built program through the shell and judges it from outside: by its exit status, its
// stderr text and the files it leaves. Each test works in its own TempDir, with the output in
// subfolders and the captured stderr beside them. The successful runs read the shared fixture art,
// while the two failing runs write a small art folder with its own list files. Images are decoded
// back to pixels and sheets are searched as text, so sizes are checked as a reader of the package
// meets them.
const fs::path kFixtureArt = fs::path(NR_TOOLS_FIXTURES) / "art";

// Binary mode keeps the bytes unchanged, which the image decoder and the comparison of two runs
// need. A file that cannot be opened gives an empty string.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs assetpack; returns its exit status, with stderr in `errors`.
int runAssetpack(const fs::path& art, const fs::path& out, std::string& errors) {
    // The log goes next to the output folder, not into it. That parent folder must already exist,
    // because the shell opens the log before the program starts.
    const fs::path log = out.parent_path() / "stderr.txt";
    // With the address sanitizer built in, a leak report would change the exit status and add to
    // the stderr text that tests compare in full, so leak detection is off. The single quotes keep
    // a path with spaces in one piece.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + std::string(NR_ASSETPACK_EXE) +
                                "' --art '" + art.string() + "' --out '" + out.string() +
                                "' >/dev/null 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    errors = readText(log);
    // Real exit statuses run from 0 to 255, so -1 can only mean that the command did not end by a
    // normal exit.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// If decoding fails, pixels stays empty, so check the size before indexing it. The count in
// components is the file's own and can differ from the four channels held in pixels.
struct ImageInfo {
    int width = 0;
    int height = 0;
    int components = 0;
    std::vector<unsigned char> pixels; // as RGBA
};

ImageInfo readImage(const fs::path& file) {
    const std::string bytes = readText(file);
    ImageInfo info;
    // The final 4 asks for four channels whatever the file holds, while components still receives
    // the stored count, such as 3 for bg.jpg.
    unsigned char* pixels = stbi_load_from_memory(
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
        &info.width, &info.height, &info.components, 4);
    if (pixels) {
        // The decoder's buffer has to be copied before it is freed. A 16 by 16 picture gives 16 *
        // 16 * 4 = 1024 bytes.
        info.pixels.assign(pixels, pixels + info.width * info.height * 4);
        stbi_image_free(pixels);
    }
    return info;
}

} // namespace

TEST(AssetpackRun, WritesTheSheetAndPicturesAtTwoPixelsPerPoint) {
    TempDir dir;
    std::string errors;
    ASSERT_EQ(runAssetpack(kFixtureArt, dir.path() / "out", errors), 0) << errors;
    const std::string plist = readText(dir.path() / "out" / "MainGame.plist");
    // The pattern accepts any position, so a change in packing does not fail the test; the size
    // must match exactly.
    const std::regex dot(R"(<key>dot.png</key>\s*<dict>\s*<key>frame</key>\s*)"
                         R"(<string>\{\{\d+,\d+\},\{20,20\}\}</string>)");
    const std::regex bar(R"(<key>bar.png</key>\s*<dict>\s*<key>frame</key>\s*)"
                         R"(<string>\{\{\d+,\d+\},\{60,8\}\}</string>)");
    EXPECT_TRUE(std::regex_search(plist, dot)) << plist;
    EXPECT_TRUE(std::regex_search(plist, bar)) << plist;
    // The size stated in the sheet's metadata, which has to agree with the decoded image below.
    EXPECT_NE(plist.find("<string>{64,64}</string>"), std::string::npos) << plist;

    const ImageInfo sheet = readImage(dir.path() / "out" / "MainGame.png");
    EXPECT_EQ(sheet.width, 64);
    EXPECT_EQ(sheet.height, 64);
    const ImageInfo bg = readImage(dir.path() / "out" / "Image" / "bg.jpg");
    EXPECT_EQ(bg.width, 32);
    EXPECT_EQ(bg.height, 16);
    EXPECT_EQ(bg.components, 3);
    const ImageInfo glass = readImage(dir.path() / "out" / "Image" / "glass.png");
    ASSERT_EQ(glass.width, 16);
    ASSERT_EQ(glass.height, 16);
    // Premultiplied alpha would give a red of about 255 * 128 / 255 = 128 here. The tolerance of 1
    // leaves room for rounding.
    EXPECT_NEAR(glass.pixels[0], 255, 1); // straight red
    EXPECT_NEAR(glass.pixels[3], 128, 1); // half transparent
}

// The frame and picture sizes in points, read from each package's pixels: the same in both.
TEST(AssetpackRun, WritesTheOneXPackageWithEverySizeKeptInPoints) {
    TempDir dir;
    std::string errors;
    ASSERT_EQ(runAssetpack(kFixtureArt, dir.path() / "out", errors), 0) << errors;
    struct Frame {
        const char* name;
        const char* twoX; // the frame's size as each sheet states it
        const char* oneX;
    };
    const std::string twoX = readText(dir.path() / "out" / "MainGame.plist");
    const std::string oneX = readText(dir.path() / "out" / "1x" / "MainGame.plist");
    for (const Frame& f : {Frame{"dot.png", "20,20", "10,10"}, Frame{"bar.png", "60,8", "30,4"},
                           Frame{"odd.png", "15,10", "7.5,5"}}) {
        // The pattern stops just before the frame's size, and tail carries on from just after it
        // to the value of sourceSize. The size is put into both gaps, so for odd.png at 1x both
        // keys must state 7.5,5.
        const std::string entry = std::string("<key>") + f.name + R"(</key>\s*<dict>\s*)" +
                                  R"(<key>frame</key>\s*<string>\{\{\d+,\d+\},\{)";
        // Here [^] matches any character, newlines included, and *? stops at the nearest
        // sourceSize that fits.
        const std::string tail = R"(\}\}</string>[^]*?<key>sourceSize</key>\s*<string>\{)";
        EXPECT_TRUE(
            std::regex_search(twoX, std::regex(entry + f.twoX + tail + f.twoX + R"(\}</string>)")))
            << f.name << twoX;
        EXPECT_TRUE(
            std::regex_search(oneX, std::regex(entry + f.oneX + tail + f.oneX + R"(\}</string>)")))
            << f.name << oneX;
    }
    const ImageInfo bg = readImage(dir.path() / "out" / "1x" / "Image" / "bg.jpg");
    EXPECT_EQ(bg.width, 16);
    EXPECT_EQ(bg.height, 8);
    const ImageInfo glass = readImage(dir.path() / "out" / "1x" / "Image" / "glass.png");
    ASSERT_EQ(glass.width, 8);
    ASSERT_EQ(glass.height, 8);
    EXPECT_NEAR(glass.pixels[0], 255, 1); // the same straight red
    EXPECT_NEAR(glass.pixels[3], 128, 1);
    // Asks only that the 1x sheet decodes, leaving its size to the packing.
    EXPECT_GT(readImage(dir.path() / "out" / "1x" / "MainGame.png").width, 0);
}

// A picture has no place to state half a pixel, so a half point would move it at 1x.
TEST(AssetpackRun, APictureOfHalfAPointFails) {
    TempDir dir;
    dir.write("atlas.txt", "dot.png atlas/dot.svg\n");
    const fs::path list = dir.write("pictures.txt", "# pictures\nImage/odd.png atlas/odd.svg\n");
    fs::create_directories(dir.path() / "atlas");
    fs::copy_file(kFixtureArt / "atlas" / "dot.svg", dir.path() / "atlas" / "dot.svg");
    fs::copy_file(kFixtureArt / "atlas" / "odd.svg", dir.path() / "atlas" / "odd.svg");
    std::string errors;
    EXPECT_EQ(runAssetpack(dir.path(), dir.path() / "out", errors), 1);
    EXPECT_EQ(errors, "assetpack: " + list.string() +
                          ":2: a picture must be a whole number of points wide and high, so "
                          "that its 1x copy keeps its size\n");
}

// The two runs share their art but not their output folder, so an output path written into one of
// these files would show up as a difference.
TEST(AssetpackRun, RunsAreByteForByteIdentical) {
    TempDir dir;
    std::string errors;
    ASSERT_EQ(runAssetpack(kFixtureArt, dir.path() / "a", errors), 0) << errors;
    ASSERT_EQ(runAssetpack(kFixtureArt, dir.path() / "b", errors), 0) << errors;
    for (const char* file :
         {"MainGame.plist", "MainGame.png", "Image/bg.jpg", "Image/glass.png", "1x/MainGame.plist",
          "1x/MainGame.png", "1x/Image/bg.jpg", "1x/Image/glass.png"}) {
        EXPECT_EQ(readText(dir.path() / "a" / file), readText(dir.path() / "b" / file)) << file;
    }
}

TEST(AssetpackRun, MissingSvgFailsNamingListLineAndFile) {
    TempDir dir;
    const fs::path list = dir.write("atlas.txt", "# frames\nhere.png atlas/here.svg\n"
                                                 "gone.png atlas/gone.svg\n");
    dir.write("pictures.txt", "");
    fs::create_directories(dir.path() / "atlas");
    fs::copy_file(kFixtureArt / "atlas" / "dot.svg", dir.path() / "atlas" / "here.svg");
    std::string errors;
    EXPECT_EQ(runAssetpack(dir.path(), dir.path() / "out", errors), 1);
    EXPECT_EQ(errors, "assetpack: " + list.string() + ":3: missing art file " +
                          (dir.path() / "atlas" / "gone.svg").string() + "\n");
    // A failed run must not leave a sheet image behind.
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "MainGame.png"));
}
