/*
 * Builds textures from picture files or encoded bytes while reading only the header for the size,
 * so no pixel is decoded here. Both creation paths probe for PNG first and then JPEG, return null
 * when neither fits, and otherwise meet in makeTexture. The cache resolves a name to a full path,
 * looks that path up, and creates a texture only on a miss. The package density is copied into
 * each file texture as it is made, so it has to be set before the pictures are loaded.
 */
#include "engine/Texture2D.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MissingAssets.h"

#include <cassert>
#include <fstream>

namespace eng {

Texture2D* makeTexture(std::string key, std::shared_ptr<std::vector<unsigned char>> data, int width,
                       int height, float pixelsPerPoint) {
    Texture2D* texture = new Texture2D();
    texture->autorelease();
    texture->mKey = std::move(key);
    texture->mData = std::move(data);
    texture->mPixelsWide = width;
    texture->mPixelsHigh = height;
    texture->mPixelsPerPoint = pixelsPerPoint;
    // Serials start at 1, which leaves 0 to mean a texture that was never numbered. The counter
    // has no lock, so textures have to be made on one thread at a time.
    static std::uint64_t made = 0;
    texture->mSerial = ++made;
    return texture;
}

namespace {
// The size sits in the first bytes of a PNG and, for the pictures the game ships, well
// within the first 64 KiB of a JPEG: the backend reads the whole file when it decodes.
constexpr std::streamsize kHeaderBytes = 64 * 1024;

std::vector<unsigned char> readHeader(const std::string& path) {
    std::vector<unsigned char> bytes(kHeaderBytes);
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(bytes.data()), kHeaderBytes);
    // gcount is what was really read: a file shorter than the buffer keeps just its own bytes, and
    // one that cannot be opened gives an empty vector, which both probes reject by size.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return bytes;
}
} // namespace

bool probeImageFile(const std::string& fullPath, int& width, int& height) {
    // A JPEG with a long preamble needs all of it.
    return probeImageSize(readHeader(fullPath), width, height) ||
           probeImageSize(FileUtils::getInstance().getDataFromFile(fullPath), width, height);
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath, float pixelsPerPoint) {
    // getContentSize divides by this density, so zero must never get in.
    assert(pixelsPerPoint > 0 && "Texture2D::createWithFile: pixels per point must be positive");
    int width = 0;
    int height = 0;
    if (!probeImageFile(fullPath, width, height)) {
        return nullptr;
    }
    // A file texture gets an empty vector rather than a null pointer, because getData and
    // isFromData dereference mData without checking it.
    return makeTexture(fullPath, std::make_shared<std::vector<unsigned char>>(), width, height,
                       pixelsPerPoint);
}

Texture2D* Texture2D::createWithData(const std::string& key, std::vector<unsigned char> bytes) {
    int width = 0;
    int height = 0;
    if (!probeImageSize(bytes, width, height)) {
        return nullptr;
    }
    return makeTexture(key, std::make_shared<std::vector<unsigned char>>(std::move(bytes)), width,
                       height, Director::getInstance().getContentScaleFactor());
}

Size Texture2D::getContentSize() const {
    // A picture of 300 x 200 pixels at 2 pixels per point measures 150 x 100 points.
    return {static_cast<float>(mPixelsWide) / mPixelsPerPoint,
            static_cast<float>(mPixelsHigh) / mPixelsPerPoint};
}

namespace {

// Each step shifts the earlier bytes up by eight bits, so 0x01 0x2C reads as 1 * 256 + 44 = 300.
// The caller must have checked that the bytes lie inside b.
unsigned readBigEndian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i) {
        value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool probePng(const std::vector<unsigned char>& b, int& width, int& height) {
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), the width (4)
    // and the height (4). The size test comes first because the later tests read at fixed offsets.
    if (b.size() < 24 || !std::equal(std::begin(signature), std::end(signature), b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR") {
        return false;
    }
    width = static_cast<int>(readBigEndian(b, 16, 4));
    height = static_cast<int>(readBigEndian(b, 20, 4));
    // A stored value of 0x80000000 or more becomes negative in the cast and is refused here
    // together with zero.
    return width > 0 && height > 0;
}

// Walks the JPEG segments to the first start-of-frame marker, which carries the size.
bool probeJpeg(const std::vector<unsigned char>& b, int& width, int& height) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        return false;
    }
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            return false;
        }
        const unsigned marker = b[at + 1];
        // The length counts its own two bytes but not the two marker bytes. A segment at offset 2
        // with length 16 therefore puts the next one at 2 + 2 + 16 = 20.
        const std::size_t length = readBigEndian(b, at + 2, 2);
        // C4, C8 and CC fall inside the range but are not frame headers, so their bytes must not
        // be read as a size.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The width ends at offset 8 from the marker. When a header was cut off before that,
            // false here makes probeImageFile try the whole file.
            if (at + 9 > b.size()) {
                return false;
            }
            // Offset 4 holds the sample precision, and the height is stored before the width.
            height = static_cast<int>(readBigEndian(b, at + 5, 2));
            width = static_cast<int>(readBigEndian(b, at + 7, 2));
            return width > 0 && height > 0;
        }
        if (length < 2) {
            return false;
        }
        at += 2 + length;
    }
    return false;
}

} // namespace

bool probeImageSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    return probePng(bytes, width, height) || probeJpeg(bytes, width, height);
}

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(file);
    if (Texture2D* cached = getTextureForKey(fullPath)) {
        return cached;
    }
    Texture2D* texture =
        fullPath.empty() ? nullptr : Texture2D::createWithFile(fullPath, mPackagePixelsPerPoint);
    if (!texture) {
        // A failure is not cached, so asking for the same file again probes and reports it again.
        MissingAssets::getInstance().report("picture", file);
        return nullptr;
    }
    mTextures[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::addImageData(const std::string& key, std::vector<unsigned char> bytes) {
    Texture2D* texture = Texture2D::createWithData(key, std::move(bytes));
    if (texture) {
        // Replaces whatever the key held before; when the bytes are not a picture, the earlier
        // entry stays.
        mTextures[key] = texture;
    }
    return texture;
}

void TextureCache::setPackagePixelsPerPoint(float pixelsPerPoint) {
    assert(pixelsPerPoint > 0 && "setPackagePixelsPerPoint: pixels per point must be positive");
    // Textures already in the cache keep the density they were made with.
    mPackagePixelsPerPoint = pixelsPerPoint;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = mTextures.find(key);
    return it == mTextures.end() ? nullptr : it->second.get();
}

} // namespace eng
