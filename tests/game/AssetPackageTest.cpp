// The asset package the build makes has every picture, frame, sound and font the game asks
// for, and every frame lies inside the sprite-sheet texture.
#include "app/AssetList.h"
#include "engine/Plist.h"
#include "engine/Texture2D.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The tests join this to a file name with a plain +, as in kAssets + "MainGame.plist", so the
// macro's value has to end with a separator.
const std::string kAssets = NR_TEST_ASSETS_DIR;

// Both ends count: numbered("miner-dig-", 0, 3, ".png") gives miner-dig-0.png to miner-dig-3.png,
// four names without zero padding. A last below first gives an empty list.
std::vector<std::string> numbered(const std::string& prefix, int first, int last,
                                  const std::string& suffix) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        names.push_back(prefix + std::to_string(i) + suffix);
    }
    return names;
}

// These names are keys of the "frames" map in MainGame.plist, not files on disk, the .jpg ones
// included. The list is kept by hand, so a new frame is checked once it is named here.
std::vector<std::string> atlasFrames() {
    std::vector<std::string> frames = {"land_1.jpg",
                                       "land_2.jpg",
                                       "rope.png",
                                       "hook.png",
                                       "miner-strong-0.png",
                                       "miner-strong-1.png",
                                       "dynamite.png",
                                       "strength.png",
                                       "explosive.png",
                                       "explosive-2.png",
                                       "goldBig.png",
                                       "goldNormal.png",
                                       "stone-0.png",
                                       "stone-1.png",
                                       "diamond.png",
                                       "bone.png",
                                       "treasure-bag.png",
                                       "skull.png",
                                       "boardScoreGoal.png",
                                       "boardLevelTime.png",
                                       "pause-btn-0.png",
                                       "pause-btn-1.png",
                                       "btn-0.png",
                                       "btn-1.png",
                                       "button_start.png",
                                       "option-btn-0.png",
                                       "option-btn-1.png",
                                       "rate-btn-0.png",
                                       "rate-btn-1.png",
                                       "close-btn-0.png",
                                       "close-btn-1.png",
                                       "sound-on-btn-0.png",
                                       "sound-on-btn-1.png",
                                       "sound-off-btn-0.png",
                                       "sound-off-btn-1.png",
                                       "leaderboard-btn-0.png",
                                       "leaderboard-btn-1.png",
                                       "desk.png",
                                       "shop-seller.png",
                                       "shop-talk-banner.png",
                                       "strength-drink.png",
                                       "lucky-clover.png",
                                       "rock-collectors-book.png",
                                       "diamond-polish.png"};
    // The animations are numbered from 0 without gaps, so a range stands for each: 4 + 16 + 5 + 12
    // + 4 + 4 = 45 names follow the single pictures.
    for (const auto& group :
         {numbered("miner-dig-", 0, 3, ".png"), numbered("miner-pull-", 0, 15, ".png"),
          numbered("miner-throw-", 0, 4, ".png"), numbered("tnt-explosion-", 0, 11, ".png"),
          numbered("mouse-", 0, 3, ".png"), numbered("gem-mouse-", 0, 3, ".png")}) {
        frames.insert(frames.end(), group.begin(), group.end());
    }
    return frames;
}

// What the game loads, and the font's licence, which travels with the font.
std::vector<std::string> packageFiles() {
    std::vector<std::string> files = requiredAssets();
    files.emplace_back("fonts/OFL.txt");
    return files;
}

class AssetPackage : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheet's plist stands for the whole package. Without it the tests are skipped; with
        // it, another file that is absent makes a test fail.
        if (!std::filesystem::exists(kAssets + "MainGame.plist")) {
            GTEST_SKIP() << "the asset package is not built in this configuration";
        }
    }
};

TEST_F(AssetPackage, HasEveryFileTheGameAsksFor) {
    for (const std::string& file : packageFiles()) {
        // file_size throws when the file does not exist, which ends the test at the first absent
        // file; an empty file is reported by name and the loop goes on.
        EXPECT_GT(std::filesystem::file_size(kAssets + file), 0u) << file;
    }
}

TEST_F(AssetPackage, EveryFrameIsInTheSheetAndInsideItsTexture) {
    const eng::ValueMap sheet = eng::readPlistFile(kAssets + "MainGame.plist");
    // This refers into sheet, so sheet has to stay alive for the whole loop.
    const eng::ValueMap& frames = sheet.at("frames").asValueMap();
    std::ifstream png(kAssets + "MainGame.png", std::ios::binary);
    // A PNG states its width and height in bytes 16 to 23, so 32 bytes are enough to learn the
    // texture's size without decoding it.
    std::vector<unsigned char> header(32);
    png.read(reinterpret_cast<char*>(header.data()), 32);
    int width = 0, height = 0;
    ASSERT_TRUE(eng::probeImageSize(header, width, height));
    for (const std::string& name : atlasFrames()) {
        // A missing name has to stop the test here, since the lookup below needs the entry.
        ASSERT_TRUE(frames.count(name)) << name << " is missing from MainGame.plist";
        const std::string rect = frames.at(name).asValueMap().at("frame").asString();
        int x = -1, y = -1, w = -1, h = -1;
        // The plist writes a frame as {{x,y},{w,h}}. sscanf returns how many integers it stored,
        // so anything but 4 means the text has another shape.
        ASSERT_EQ(std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << rect;
        // The far edges may touch the texture's: in a sheet 1024 wide, x = 1000 with w = 24 fits
        // and w = 25 does not.
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height)
            << name << " at " << rect << " in " << width << " x " << height;
    }
}

} // namespace
