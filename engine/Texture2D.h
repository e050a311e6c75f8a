// Texture2D: a picture the backend can draw, known to the engine by its size in pixels and
// where its bytes come from (a file of the asset package or encoded bytes in memory, such
// as a downloaded picture). Pixels are decoded by the backend on first draw, so the
// headless game decodes nothing until a `screenshot` draws a frame.
//
// TextureCache: one Texture2D per file, shared by every sprite that shows it.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D : public Ref {
public:
    // Null when the file is missing or not a PNG or JPEG. `pixelsPerPoint` is its package's
    // density (2 for the 2x package, 1 for the 1x one).
    static Texture2D* createWithFile(const std::string& fullPath, float pixelsPerPoint);
    // Null when `bytes` are not a PNG or JPEG. `key` names the texture in the cache. Its
    // density is the director's content scale factor (a downloaded picture is drawn for it).
    static Texture2D* createWithData(const std::string& key, std::vector<unsigned char> bytes);

    int getPixelsWide() const { return mPixelsWide; }
    int getPixelsHigh() const { return mPixelsHigh; }
    // How many of the picture's pixels make one point, in each direction.
    float getPixelsPerPoint() const { return mPixelsPerPoint; }
    // Size in points: pixels divided by the pixels per point.
    Size getContentSize() const;
    const std::string& getKey() const { return mKey; }
    // Encoded bytes for a texture made from memory; empty for a file texture (read `getKey`).
    const std::vector<unsigned char>& getData() const { return *mData; }
    bool isFromData() const { return !mData->empty(); }
    // A number no other texture made in this process has: lets a backend find what it
    // made for this texture without comparing keys.
    std::uint64_t getSerial() const { return mSerial; }

private:
    friend Texture2D* makeTexture(std::string, std::shared_ptr<std::vector<unsigned char>>, int,
                                  int, float);
    Texture2D() = default;

    std::string mKey;
    std::shared_ptr<std::vector<unsigned char>> mData;
    int mPixelsWide = 0;
    int mPixelsHigh = 0;
    float mPixelsPerPoint = 2.0f;
    std::uint64_t mSerial = 0;
};

// The width and height stored in a PNG or JPEG header; false for anything else.
bool probeImageSize(const std::vector<unsigned char>& bytes, int& width, int& height);
// The same for the file at `fullPath`, reading no more of it than the size needs.
bool probeImageFile(const std::string& fullPath, int& width, int& height);

class TextureCache {
public:
    static TextureCache& getInstance();
    // Resolves `file` in the asset package; null when it is missing or not a picture, which
    // is reported to MissingAssets.
    Texture2D* addImage(const std::string& file);
    Texture2D* addImageData(const std::string& key, std::vector<unsigned char> bytes);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeAllTextures() { mTextures.clear(); }
    // The density of the asset package's pictures (addImage); 2 until the package is chosen.
    void setPackagePixelsPerPoint(float pixelsPerPoint);
    float getPackagePixelsPerPoint() const { return mPackagePixelsPerPoint; }

private:
    std::map<std::string, RefPtr<Texture2D>> mTextures;
    float mPackagePixelsPerPoint = 2.0f;
};

} // namespace eng
