// SpriteFrameCache: the named frames of the loaded sprite sheets. Reads the texture-atlas
// property list most texture packers write: a `frames` dictionary of name -> `frame`
// "{{x,y},{w,h}}", `offset` "{x,y}", `rotated`, `sourceSize` "{w,h}" (format 2; format 3's
// `textureRect`, `spriteOffset`, `textureRotated`, `spriteSourceSize` too) and a `metadata`
// dictionary naming the texture file (`textureFileName`, relative to the plist).
#pragma once

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

#include <map>
#include <string>

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads every frame of the sheet; false (and nothing added) when the plist or its
    // texture is missing or unreadable. Later sheets replace frames of the same name.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null for an unknown name, which is reported to MissingAssets.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    std::size_t size() const { return mFrames.size(); }
    void removeAllSpriteFrames() { mFrames.clear(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> mFrames;
};

// What keeps the game from using the sheet `plistPath` (a full path), in a few words, or
// empty when nothing does: a property list naming frames and a texture file, that texture a
// PNG or JPEG, every frame's rectangle inside it. Reads only the texture's header.
std::string spriteSheetProblem(const std::string& plistPath);

} // namespace eng
