// The asset package a run draws with: the rule on the drawable's size, and a package put in
// use giving its frames and pictures the same sizes in points as the other one.
#include "engine/PackageChoice.h"

#include "EngineFixture.h"
#include "TempDirectory.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

#include <filesystem>
#include <fstream>

namespace {

// The limit is 1.25 times the design size, 1200 x 800 for 960 x 640, and is itself still 1x. One
// axis over it is enough for 2x, as 2560 x 600 shows. A drawable with a zero side gets 2x as well,
// although zero is below the limit.
TEST(PackageChoice, OneXUpToAQuarterOverTheDesignSizeOnBothAxes) {
    struct Case {
        float width, height; // the drawable, pixels
        std::string_view package;
    };
    const eng::Size design(960, 640);
    for (const Case& c : {Case{960, 640, "1x"}, Case{800, 600, "1x"}, Case{1200, 800, "1x"},
                          Case{1201, 800, "2x"}, Case{1200, 801, "2x"}, Case{1920, 1280, "2x"},
                          Case{2560, 600, "2x"}, Case{0, 0, "2x"}, Case{960, 0, "2x"}}) {
        EXPECT_EQ(eng::packageForDrawable({c.width, c.height}, design).name, c.package)
            << c.width << " x " << c.height;
    }
}

// The addresses are compared, so a name must lead to the shared constant and not to an equal copy.
// An unknown or empty name gives null, which callers have to check for.
TEST(PackageChoice, PackagesAreNamedAsTheCommandLineSaysThem) {
    EXPECT_EQ(eng::packageNamed("1x"), &eng::kPackage1x);
    EXPECT_EQ(eng::packageNamed("2x"), &eng::kPackage2x);
    EXPECT_EQ(eng::packageNamed("3x"), nullptr);
    EXPECT_EQ(eng::packageNamed(""), nullptr);
}

// One frame (even sized, and one half a point over) and one picture in each package.
std::string sheet(const std::string& big, const std::string& odd) {
    // The same size serves as the frame and as the source size, with no offset or turn, so the
    // sprite measures the whole frame. For big.png in the 2x sheet the frame string becomes
    // {{1,1},{180,160}}.
    auto frame = [](const std::string& name, const std::string& place, const std::string& size) {
        return "<key>" + name + "</key><dict><key>frame</key><string>{" + place + ",{" + size +
               "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>" +
               "<key>sourceSize</key><string>{" + size + "}</string></dict>";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frame("big.png", "{1,1}", big) + frame("odd.png", "{1,200}", odd) +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>Sheet.png</string></dict></dict></plist>";
}

// The 24 bytes of a PNG that carry its size: all the engine reads before drawing.
void writePngHeader(const std::string& path, unsigned width, unsigned height) {
    unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                              'I',  'H', 'D', 'R', 0,    0,    0,    0,    0, 0, 0, 0};
    // PNG stores both numbers with the highest byte first, the width in bytes 16 to 19 and the
    // height in 20 to 23. The loop fills them from the last byte backwards: a width of 256 puts 0
    // in byte 19 and 1 in byte 18.
    for (int i = 0; i < 4; ++i) {
        header[19 - i] = static_cast<unsigned char>((width >> (8 * i)) & 0xff);
        header[23 - i] = static_cast<unsigned char>((height >> (8 * i)) & 0xff);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), 24);
}

class PackageInUse : public EngineFixture {
protected:
    // Lays out the 2x files at the root and the 1x files under 1x/ with the same names and half
    // the pixels. The text file exists at the root alone, to test the fallback.
    void SetUp() override {
        EngineFixture::SetUp();
        const std::string root = mDir.dir();
        std::filesystem::create_directories(root + "1x/Image");
        std::filesystem::create_directories(root + "Image");
        std::ofstream(root + "Sheet.plist") << sheet("180,160", "15,10");
        writePngHeader(root + "Sheet.png", 256, 256);
        std::ofstream(root + "1x/Sheet.plist") << sheet("90,80", "7.5,5");
        writePngHeader(root + "1x/Sheet.png", 128, 128);
        writePngHeader(root + "Image/pic.png", 100, 60);
        writePngHeader(root + "1x/Image/pic.png", 50, 30);
        std::ofstream(root + "only-at-root.txt") << "shared";
        eng::FileUtils::getInstance().setSearchRoot(root);
    }
    // The package in use and the caches outlive a test, so they are put back here. Otherwise the
    // next test could start with 1x or find frames of files from this directory.
    void TearDown() override {
        eng::useAssetPackage(eng::kPackage2x);
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::destroyInstance();
        EngineFixture::TearDown();
    }

    struct Sizes {
        eng::Size big, odd, picture;
    };
    // Loads the same names with the given package and returns the sizes by value, so they stay
    // valid after the next call empties the frame cache.
    static Sizes sizesWith(const eng::AssetPackage& package) {
        eng::useAssetPackage(package);
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
        // Both packages use the same frame names, so frames left from the other package could
        // answer in place of the new ones.
        frames.removeAllSpriteFrames();
        EXPECT_TRUE(frames.addSpriteFramesWithFile("Sheet.plist")) << package.name;
        eng::Sprite* big = eng::Sprite::createWithSpriteFrameName("big.png");
        eng::Sprite* odd = eng::Sprite::createWithSpriteFrameName("odd.png");
        eng::Texture2D* picture = eng::TextureCache::getInstance().addImage("Image/pic.png");
        // A fatal assertion needs a function returning void, so a failed load is reported by hand
        // and zero sizes are returned instead of reading through null.
        if (!big || !odd || !picture) {
            ADD_FAILURE() << "the " << package.name << " package did not load";
            return {};
        }
        return {big->getContentSize(), odd->getContentSize(), picture->getContentSize()};
    }

    test::TempDirectory mDir;
};

// The 2x sizes are checked against numbers, 180 x 160 pixels at two a point being 90 x 80, and the
// 1x sizes against the 2x ones. The odd frame, 15 pixels wide, shows that half points are kept and
// not rounded.
TEST_F(PackageInUse, BothPackagesMeasureTheSameInPoints) {
    const Sizes twoX = sizesWith(eng::kPackage2x);
    const Sizes oneX = sizesWith(eng::kPackage1x);
    EXPECT_EQ(twoX.big, eng::Size(90, 80));
    EXPECT_EQ(twoX.odd, eng::Size(7.5f, 5));
    EXPECT_EQ(twoX.picture, eng::Size(50, 30));
    EXPECT_EQ(oneX.big, twoX.big);
    EXPECT_EQ(oneX.odd, twoX.odd);
    EXPECT_EQ(oneX.picture, twoX.picture);
}

TEST_F(PackageInUse, TheOneXFolderStandsInOnlyForTheFilesItHolds) {
    eng::useAssetPackage(eng::kPackage1x);
    const eng::FileUtils& files = eng::FileUtils::getInstance();
    EXPECT_EQ(files.fullPathForFilename("Image/pic.png"), mDir.dir() + "1x/Image/pic.png");
    EXPECT_EQ(files.fullPathForFilename("only-at-root.txt"), mDir.dir() + "only-at-root.txt");
    EXPECT_EQ(files.getStringFromFile("only-at-root.txt"), "shared");
    // Switching back must change the answer for a name that was already looked up under 1x.
    eng::useAssetPackage(eng::kPackage2x);
    EXPECT_EQ(files.fullPathForFilename("Image/pic.png"), mDir.dir() + "Image/pic.png");
}

} // namespace
