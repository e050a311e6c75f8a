// The asset package the build makes has every file the start-up check asks for, every
// frame and picture each screen of the game asks for, and every frame lies inside the
// sprite-sheet texture.
#include "HeadlessGame.h"
#include "app/AssetList.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/PackageChoice.h"
#include "engine/Plist.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "shop/ShopScene.h"
#include "ui/MenuScene.h"
#include "ui/PopupGame.h"
#include "ui/PopupScene.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The tests join this to a file name with a plain +, as in kAssets + "MainGame.plist", so the
// macro's value has to end with a separator.
const std::string kAssets = NR_TEST_ASSETS_DIR;

// What the game loads, and the font's licence, which travels with the font.
std::vector<std::string> packageFiles() {
    std::vector<std::string> files = requiredAssets();
    files.emplace_back("fonts/OFL.txt");
    return files;
}

class AssetPackage : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HeadlessGame::hasAssetPackage()) {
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

TEST_F(AssetPackage, EveryFrameOfTheSheetLiesInsideItsTexture) {
    const eng::ValueMap sheet = eng::readPlistFile(kAssets + "MainGame.plist");
    const eng::ValueMap& frames = sheet.at("frames").asValueMap();
    ASSERT_FALSE(frames.empty());
    std::ifstream png(kAssets + "MainGame.png", std::ios::binary);
    std::vector<unsigned char> header(32);
    png.read(reinterpret_cast<char*>(header.data()), 32);
    int width = 0, height = 0;
    ASSERT_TRUE(eng::probeImageSize(header, width, height));
    for (const auto& [name, frame] : frames) {
        const std::string rect = frame.asValueMap().at("frame").asString();
        int x = -1, y = -1, w = -1, h = -1;
        ASSERT_EQ(std::sscanf(rect.c_str(), "{{%d,%d},{%d,%d}}", &x, &y, &w, &h), 4) << rect;
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= width && y + h <= height)
            << name << " at " << rect << " in " << width << " x " << height;
    }
}

// Every frame's and picture's size in points, as the engine measures it with `package` in
// use.
std::map<std::string, eng::Size> sizesInPoints(const eng::AssetPackage& package) {
    eng::FileUtils::getInstance().setSearchRoot(kAssets);
    eng::useAssetPackage(package);
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    frames.removeAllSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    EXPECT_TRUE(frames.addSpriteFramesWithFile("MainGame.plist")) << package.name;
    std::map<std::string, eng::Size> sizes;
    const eng::ValueMap sheet = eng::readPlistFile(kAssets + "MainGame.plist");
    for (const auto& [name, frame] : sheet.at("frames").asValueMap()) {
        if (const eng::SpriteFrame* found = frames.getSpriteFrameByName(name)) {
            sizes[name] = found->getOriginalSize();
        }
    }
    for (const std::string& file : requiredAssets()) {
        if (file.starts_with("Image/")) {
            if (const eng::Texture2D* picture = eng::TextureCache::getInstance().addImage(file)) {
                sizes[file] = picture->getContentSize();
            }
        }
    }
    eng::useAssetPackage(eng::kPackage2x);
    frames.removeAllSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    // Made outside a frame: nothing else drains them.
    eng::AutoreleasePool::getInstance().drain();
    return sizes;
}

// The two packages differ in pixels only: every frame and picture measures the same in
// points (and so every layout, catch radius and reply of the game stays where it was).
TEST_F(AssetPackage, BothPackagesGiveEveryFrameAndPictureTheSameSizeInPoints) {
    const std::map<std::string, eng::Size> twoX = sizesInPoints(eng::kPackage2x);
    const std::map<std::string, eng::Size> oneX = sizesInPoints(eng::kPackage1x);
    EXPECT_GT(twoX.size(), 90u);
    ASSERT_EQ(oneX.size(), twoX.size());
    for (const auto& [name, size] : twoX) {
        const eng::Size other = oneX.at(name);
        EXPECT_TRUE(other == size)
            << name << ": " << size.width << " x " << size.height << " at 2x, " << other.width
            << " x " << other.height << " at 1x";
    }
    eng::FileUtils::destroyInstance();
}

// The names come from the game's own code as it builds each screen: the sheet and the
// pictures must hold every one of them.
TEST_F(AssetPackage, EveryScreenAndDialogFindsTheFramesAndPicturesItAsksFor) {
    const Placement everyKind[] = {
        tnt(469, 300),
        still(kTargetGoldBig, 100, 100),
        still(kTargetGoldMedium, 220, 100),
        still(kTargetGoldSmall, 700, 100),
        still(kTargetGoldTiny, 820, 100),
        still(kTargetStoneBig, 100, 250),
        still(kTargetStoneSmall, 850, 250),
        still(kTargetDiamond, 100, 400),
        mouse(120, 480, 250, 480),
        gemMouse(700, 480, 850, 480),
        still(kTargetBone, 250, 300),
        still(kTargetTreasureBag, 700, 300),
        still(kTargetSkull, 850, 400),
    };
    LevelGame::setLayoutForTesting(everyKind);
    HeadlessGame game(7, HeadlessGame::Start::Menu);
    auto run = [&game](const std::string& script) {
        ASSERT_EQ(game.run(script), 0) << game.err();
    };
    run("key f1\nframes 2\nkey f1\nframes 2\n");
    // Each field draws its ground and background at random; the barrel below the claw blows.
    for (int level = 1; level <= 4; ++level) {
        run("dynamite 4\nlevel " + std::to_string(level) + "\nframes 31\n");
        GameScene* play = GameScene::running();
        play->getRope()->setRotation(0);
        play->getHook()->setRotation(0);
        run("tap 480 300\n");
        game.runUntilSwingingAgain();
    }
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    for (const float volume : {1.0f, 0.0f}) {
        audio.setEffectsVolume(volume);
        for (const typePopupGame kind :
             {kPopupExitGame, kPopupLoadResumeGame, kPopupPauseGame, kPopupInstructionGame,
              kPopupSettingGame, kPopupExitShopGame}) {
            PopupGame* dialog = PopupGame::create(kind);
            GameScene::running()->addChild(dialog);
            run("frames 40\n");
            dialog->removeFromParent();
        }
    }
    audio.setEffectsVolume(1.0f);
    auto show = [&run](eng::Scene* scene) {
        GameScene::clearInstance();
        eng::Director::getInstance().replaceScene(scene);
        run("frames 2\n");
    };
    for (const typePopupScene kind :
         {kPopupGoalMoney, kPopupNextLevel, kPopupGameOver, kPopupWinGame}) {
        show(PopupScene::scene(kind));
    }
    show(ShopScene::scene());
    show(MenuScene::scene());
    LevelGame::setLayoutForTesting({});
    game.expectNoMissingAssets();
}

} // namespace
