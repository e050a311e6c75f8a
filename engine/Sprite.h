// Sprite: a node that shows a SpriteFrame, from the sprite-frame cache or from a picture
// file. Its content size is the frame's untrimmed size in points. A sprite whose frame or
// file is missing shows nothing and measures zero, so a missing asset never crashes; the
// caches report the name to MissingAssets. With a NineSlice it draws its frame stretched to
// its content size by the slice's cap insets, its border undistorted (a board-shaped button
// face shown at an uneven scale).
#pragma once

#include "engine/NineSlice.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

#include <optional>
#include <string>

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    // A picture file of the asset package, e.g. "Image/bgPlay_1.jpg".
    static Sprite* create(const std::string& file);
    // A frame of the sprite-frame cache, e.g. "goldBig.png".
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);

    const char* typeName() const override { return "Sprite"; }

    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    // Looks the name up in the sprite-frame cache; an unknown name leaves the frame as is.
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return mFrame.get(); }
    // The cache name of the frame shown, or empty for a picture file.
    const std::string& getFrameName() const { return mFrameName; }
    // The picture file shown, or empty for a cache frame.
    const std::string& getFileName() const { return mFileName; }
    // Draws the frame as `slice` says from now on, or whole again for none. The frame, and
    // every frame set while the slice is kept, must be canSlice.
    void setNineSlice(std::optional<NineSlice> slice);
    const std::optional<NineSlice>& getNineSlice() const { return mSlice; }

protected:
    void draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) override;

private:
    RefPtr<SpriteFrame> mFrame;
    std::string mFrameName;
    std::string mFileName;
    std::optional<NineSlice> mSlice;
};

} // namespace eng
