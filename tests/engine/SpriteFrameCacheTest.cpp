/*
 * Writes small sheets and picture headers into a temporary directory, makes it the engine's search
 * root, and checks what the frame cache, the sprites and the list of missing assets make of them.
 * The caches are singletons shared by the whole test program, so the fixture empties them around
 * each of its tests. The size probe is tested apart, on bytes in memory and without the fixture.
 */
#include "engine/SpriteFrameCache.h"

#include "EngineFixture.h"
#include "TempDirectory.h"
#include "engine/FileUtils.h"
#include "engine/MissingAssets.h"
#include "engine/Sprite.h"

#include <fstream>

namespace {

// Two frames, one upright and one rotated; rope.png also leaves out sourceColorRect. The sheet
// names Sheet.png as its texture, so a test that wants it to load must write that file too.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>goldBig.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{180,160}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{180,160}}</string>
            <key>sourceSize</key><string>{180,160}</string>
        </dict>
        <key>rope.png</key>
        <dict>
            <key>frame</key><string>{{200,4},{6,40}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{6,40}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>Sheet.png</string>
        <key>size</key><string>{256,256}</string>
    </dict>
</dict>
</plist>
)";

// The 24 bytes of a PNG that carry its size: enough for the engine, which decodes lazily.
void writePngHeader(const std::string& path, unsigned width, unsigned height) {
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    0,    0, 0, 0, 0};
    // The length is passed because the header holds zero bytes, at which a plain C string would
    // end.
    std::string bytes(reinterpret_cast<const char*>(header), sizeof header);
    for (int i = 0; i < 4; ++i) {
        // PNG stores sizes with the highest byte first, so the lowest byte (i = 0) goes to the end
        // of its field: a width of 256 puts 1 in byte 18 and 0 in bytes 16, 17 and 19.
        bytes[static_cast<std::size_t>(19 - i)] = static_cast<char>((width >> (8 * i)) & 0xff);
        bytes[static_cast<std::size_t>(23 - i)] = static_cast<char>((height >> (8 * i)) & 0xff);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // engine reads it; binary mode keeps the newline bytes of the signature unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

class SpriteFrameCacheTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::FileUtils::getInstance().setSearchRoot(mDir.dir());
        // Frames or textures left by an earlier test could answer for files this one has not
        // written, and old reports would spoil the comparison of names.
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::MissingAssets::getInstance().clear();
    }
    void TearDown() override {
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        // The search root points into mDir, which is deleted with the fixture after TearDown;
        // dropping the instance keeps later tests from inheriting that path.
        eng::FileUtils::destroyInstance();
        EngineFixture::TearDown();
    }
    test::TempDirectory mDir;
};

TEST_F(SpriteFrameCacheTest, LoadsAPackersAtlasAndSpritesMeasureInPoints) {
    std::ofstream(mDir.dir() + "Sheet.plist") << kAtlas;
    writePngHeader(mDir.dir() + "Sheet.png", 256, 256);
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Sheet.plist"));
    eng::SpriteFrame* rope = eng::SpriteFrameCache::getInstance().getSpriteFrameByName("rope.png");
    ASSERT_NE(rope, nullptr);
    EXPECT_TRUE(rope->isRotated());
    // The rectangle stays as the sheet writes it, width and height not swapped for the rotation.
    EXPECT_EQ(rope->getRectInPixels(), eng::Rect(200, 4, 6, 40));

    eng::Sprite* gold = eng::Sprite::createWithSpriteFrameName("goldBig.png");
    // Two pixels make a point here: 180 x 160 pixels measure 90 x 80.
    EXPECT_EQ(gold->getContentSize(), eng::Size(90, 80));
    EXPECT_EQ(gold->getFrameName(), "goldBig.png");
}

TEST_F(SpriteFrameCacheTest, MissingOrDamagedSheetsAndNamesGiveEmptySpritesNotCrashes) {
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Missing.plist"));
    // The first 300 characters end inside goldBig.png's rectangle, leaving its elements unclosed.
    std::ofstream(mDir.dir() + "Broken.plist") << std::string(kAtlas).substr(0, 300);
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Broken.plist"));
    // The sheet itself is whole, but this test writes no Sheet.png, and that alone must make
    // loading fail.
    std::ofstream(mDir.dir() + "NoTexture.plist") << kAtlas;
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("NoTexture.plist"));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("nothing.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(0, 0));
    eng::Sprite* picture = eng::Sprite::create("Image/missing.jpg");
    EXPECT_EQ(picture->getContentSize(), eng::Size(0, 0));
}

TEST_F(SpriteFrameCacheTest, EveryUnknownFrameOrPictureIsReportedOnce) {
    std::ofstream(mDir.dir() + "Sheet.plist") << kAtlas;
    writePngHeader(mDir.dir() + "Sheet.png", 256, 256);
    // Exists but holds no picture, so it has to be reported just like a file that is absent.
    std::ofstream(mDir.dir() + "NotAPicture.png") << "text";
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Sheet.plist"));
    eng::Sprite::createWithSpriteFrameName("goldBig.png");
    eng::Sprite::create("Sheet.png");
    EXPECT_TRUE(eng::MissingAssets::getInstance().getNames().empty());

    // Differs from goldBig.png only in the case of one letter: names must match exactly.
    eng::Sprite::createWithSpriteFrameName("goldbig.png");
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("rope.png");
    sprite->setSpriteFrame("rope-0.png");
    EXPECT_EQ(sprite->getFrameName(), "rope.png") << "an unknown name leaves the frame as is";
    eng::Sprite::create("Image/missing.jpg");
    eng::Sprite::create("NotAPicture.png");
    // Asks for the same wrong name again; the expected list still has it once, at the place of its
    // first request.
    eng::Sprite::createWithSpriteFrameName("goldbig.png");
    EXPECT_EQ(
        eng::MissingAssets::getInstance().getNames(),
        (std::vector<std::string>{"frame 'goldbig.png'", "frame 'rope-0.png'",
                                  "picture 'Image/missing.jpg'", "picture 'NotAPicture.png'"}));
}

TEST(ImageProbe, ReadsPngAndJpegSizesAndRejectsAnythingElse) {
    // A JPEG cut down to its start marker, a 4-byte APP0 segment to skip, and a frame header. That
    // header gives the height before the width: 0x0500 is 1280 and 0x0780 is 1920.
    std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF,
                                       0xC0, 0x00, 0x11, 0x08, 0x05, 0x00, 0x07, 0x80};
    int w = 0, h = 0;
    ASSERT_TRUE(eng::probeImageSize(jpeg, w, h));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1280);
    // The data ends with the last byte of the width, so each shorter prefix, from empty to 16
    // bytes, lacks something the probe needs.
    for (std::size_t cut = 0; cut < jpeg.size(); ++cut) {
        std::vector<unsigned char> truncated(jpeg.begin(),
                                             jpeg.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(eng::probeImageSize(truncated, w, h)) << cut;
    }
    EXPECT_FALSE(eng::probeImageSize({'G', 'I', 'F', '8', '9', 'a'}, w, h));
}

} // namespace
