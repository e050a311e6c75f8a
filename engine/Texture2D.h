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

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture2D : public Ref {
public:
    // Null when the file is missing or not a PNG or JPEG.
    static Texture2D* createWithFile(const std::string& fullPath);
    // Null when `bytes` are not a PNG or JPEG. `key` names the texture in the cache.
    static Texture2D* createWithData(const std::string& key, std::vector<unsigned char> bytes);

    int getPixelsWide() const { return mPixelsWide; }
    int getPixelsHigh() const { return mPixelsHigh; }
    // Size in points: pixels divided by the director's content scale factor.
    Size getContentSize() const;
    const std::string& getKey() const { return mKey; }
    // Encoded bytes for a texture made from memory; empty for a file texture (read `getKey`).
    const std::vector<unsigned char>& getData() const { return *mData; }
    bool isFromData() const { return !mData->empty(); }

private:
    friend Texture2D* makeTexture(std::string, std::shared_ptr<std::vector<unsigned char>>, int,
                                  int);
    Texture2D() = default;

    std::string mKey;
    std::shared_ptr<std::vector<unsigned char>> mData;
    int mPixelsWide = 0;
    int mPixelsHigh = 0;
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

private:
    std::map<std::string, RefPtr<Texture2D>> mTextures;
};

} // namespace eng
