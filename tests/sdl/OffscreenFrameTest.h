// OffscreenFrameTest: the fixture of the desktop backend's tests that draw through
// Director::drawScene into a 960 × 640 software backend in memory, one design point to one
// pixel, and read the frame back from its screenshot. Each test starts with a fresh Director
// and leaves no picture in the cache.
#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Texture2D.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "tests/engine/TempDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace eng {

class OffscreenFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetInstance();
        Director::getInstance().setContentScaleFactor(1.0f);
        mBackend = SdlRenderBackend::createOffscreen(960, 640);
        ASSERT_NE(mBackend, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        Director::resetInstance();
        TextureCache::getInstance().removeAllTextures();
        AutoreleasePool::getInstance().drain();
    }

    void draw() { Director::getInstance().drawScene(*mBackend); }
    // The frame as the window would show it now, read back from its screenshot, in ARGB8888.
    SurfacePtr shot() {
        draw();
        const std::string path = mDir.file("frame.png");
        EXPECT_TRUE(mBackend->saveScreenshot(path));
        SurfacePtr loaded(IMG_Load(path.c_str()));
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }

    test::TempDirectory mDir;
    std::unique_ptr<SdlRenderBackend> mBackend;
};

} // namespace eng
