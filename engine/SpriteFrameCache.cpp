#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/MissingAssets.h"
#include "engine/Plist.h"
#include "engine/Texture2D.h"

#include <cstdio>

namespace eng {

namespace {

// "{{x,y},{w,h}}", "{x,y}" and "{w,h}" as packers write them: the numbers in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        if (end != p) {
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

Rect rectFrom(const Value& value) {
    std::vector<float> n = numbersIn(value.asString());
    return n.size() == 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 pointFrom(const Value& value) {
    std::vector<float> n = numbersIn(value.asString());
    return n.size() == 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeFrom(const Value& value) {
    Vec2 p = pointFrom(value);
    return {p.x, p.y};
}

const Value& entry(const ValueMap& map, const char* key) {
    static const Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        return false;
    }
    const ValueMap root = readPlistFile(fullPath);
    const ValueMap& metadata = entry(root, "metadata").asValueMap();
    const std::string textureName = entry(metadata, "textureFileName").asString();
    const ValueMap& frames = entry(root, "frames").asValueMap();
    if (textureName.empty() || frames.empty()) {
        return false;
    }
    Texture2D* texture = TextureCache::getInstance().addImage(directoryOf(plistFile) + textureName);
    if (!texture) {
        return false;
    }
    const int format = entry(metadata, "format").asInt();
    for (const auto& [name, value] : frames) {
        const ValueMap& f = value.asValueMap();
        SpriteFrame* frame = nullptr;
        if (format == 3) {
            frame = SpriteFrame::create(
                texture, rectFrom(entry(f, "textureRect")), entry(f, "textureRotated").asBool(),
                pointFrom(entry(f, "spriteOffset")), sizeFrom(entry(f, "spriteSourceSize")), name);
        } else {
            frame = SpriteFrame::create(texture, rectFrom(entry(f, "frame")),
                                        entry(f, "rotated").asBool(), pointFrom(entry(f, "offset")),
                                        sizeFrom(entry(f, "sourceSize")), name);
        }
        mFrames[name] = frame;
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    assert(frame && "addSpriteFrame(null)");
    mFrames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = mFrames.find(name);
    if (it == mFrames.end()) {
        MissingAssets::getInstance().report("frame", name);
        return nullptr;
    }
    return it->second.get();
}

} // namespace eng
