// Shared by the promotion download tests: a fresh downloader for every test (no singleton,
// no addresses, the default client), the pictures of tests/engine/TestPictures.h, and
// headers of pictures of a given size with nothing after them.
#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "platform/DownloadLinkImageGame.h"
#include "tests/engine/TestPictures.h"

#include <gtest/gtest.h>
#include <string>

class PromotionFixture : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

private:
    static void reset() {
        DownloadLinkImageGame::destroyInstance();
        DownloadLinkImageGame::setAddresses("", "", "");
        eng::HttpClient::setInstance(nullptr);
        eng::AutoreleasePool::getInstance().drain();
        eng::Director::resetInstance();
    }
};

namespace test {

inline std::string bigEndian(unsigned value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return out;
}

// The start of a baseline JPEG: SOI, an APP0 segment, then the frame header with the size.
inline std::string jpegHeader(unsigned width, unsigned height) {
    return std::string("\xff\xd8\xff\xe0", 4) + bigEndian(16, 2) + std::string("JFIF\0", 5) +
           std::string(9, '\0') + std::string("\xff\xc0", 2) + bigEndian(17, 2) + '\x08' +
           bigEndian(height, 2) + bigEndian(width, 2) + std::string(12, '\0');
}

inline std::string pngHeader(unsigned width, unsigned height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + std::string("\x08\x06\0\0\0", 5);
}

} // namespace test
