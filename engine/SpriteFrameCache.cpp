/*
 * Reads a sprite sheet's property list into FrameEntry records and turns them into named
 * SpriteFrames on one shared texture. sheetOf() does the parsing both for addSpriteFramesWithFile,
 * which loads the texture and fills the cache, and for spriteSheetProblem, which checks a sheet
 * and leaves the cache alone, so a change to the parsing affects both.
 */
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
    // strtof stops where a number ends, and a character that starts none is skipped:
    // "{{2,4},{30,40}}" gives 2, 4, 30, 40.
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
    // Text without exactly four numbers yields a default Rect instead of reading past the end of
    // the list.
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
    // Static, so the reference returned for a missing key stays valid after the call; callers get
    // a Value either way.
    static const Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

std::string directoryOf(const std::string& path) {
    // The slash is kept so a file name can be appended directly: "a/b.plist" gives "a/", while
    // "b.plist" gives an empty string.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One frame of a sheet as its property list describes it.
struct FrameEntry {
    std::string name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size sourceSize;
};

struct Sheet {
    std::string textureName; // relative to the property list
    std::vector<FrameEntry> frames;
};

// Empty names and no frames when `root` is no sprite sheet.
Sheet sheetOf(const ValueMap& root) {
    const ValueMap& metadata = entry(root, "metadata").asValueMap();
    Sheet sheet{entry(metadata, "textureFileName").asString(), {}};
    // Any format number other than 3 is read with the format 2 keys.
    const bool format3 = entry(metadata, "format").asInt() == 3;
    for (const auto& [name, value] : entry(root, "frames").asValueMap()) {
        const ValueMap& f = value.asValueMap();
        if (format3) {
            sheet.frames.push_back(
                {name, rectFrom(entry(f, "textureRect")), entry(f, "textureRotated").asBool(),
                 pointFrom(entry(f, "spriteOffset")), sizeFrom(entry(f, "spriteSourceSize"))});
        } else {
            sheet.frames.push_back({name, rectFrom(entry(f, "frame")), entry(f, "rotated").asBool(),
                                    pointFrom(entry(f, "offset")),
                                    sizeFrom(entry(f, "sourceSize"))});
        }
    }
    return sheet;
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
    const Sheet sheet = sheetOf(root);
    if (sheet.textureName.empty() || sheet.frames.empty()) {
        return false;
    }
    // The texture path is built from the name as given, not from fullPath, and loaded before the
    // loop, so a failure leaves mFrames untouched.
    Texture2D* texture =
        TextureCache::getInstance().addImage(directoryOf(plistFile) + sheet.textureName);
    if (!texture) {
        return false;
    }
    // create() returns an autoreleased frame; the map's RefPtr takes the reference that keeps it
    // once the pool lets go.
    for (const FrameEntry& f : sheet.frames) {
        mFrames[f.name] =
            SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize, f.name);
    }
    return true;
}

std::string spriteSheetProblem(const std::string& plistPath) {
    const ValueMap root = readPlistFile(plistPath);
    const Sheet sheet = sheetOf(root);
    if (sheet.textureName.empty() || sheet.frames.empty()) {
        return "not a sprite sheet's property list (no frames, or no texture file named)";
    }
    const std::string texturePath = directoryOf(plistPath) + sheet.textureName;
    int width = 0;
    int height = 0;
    if (!probeImageFile(texturePath, width, height)) {
        return "its texture '" + sheet.textureName + "' is not a PNG or JPEG picture";
    }
    for (const FrameEntry& f : sheet.frames) {
        // A rotated frame lies on its side in the texture.
        const Size inTexture =
            f.rotated ? Size(f.rect.size.height, f.rect.size.width) : f.rect.size;
        // Rect sizes are stored unturned: 30 x 50 at (10, 10), rotated, takes up 50 x 30 and ends
        // at (60, 40), which fits a 64 x 48 texture; unrotated it would end at (40, 60) and be
        // reported.
        const bool inside = f.rect.origin.x >= 0 && f.rect.origin.y >= 0 && inTexture.width > 0 &&
                            inTexture.height > 0 &&
                            f.rect.origin.x + inTexture.width <= static_cast<float>(width) &&
                            f.rect.origin.y + inTexture.height <= static_cast<float>(height);
        if (!inside) {
            return "the frame '" + f.name + "' is not inside its " + std::to_string(width) + " x " +
                   std::to_string(height) + " texture '" + sheet.textureName + "'";
        }
    }
    return {};
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    assert(frame && "addSpriteFrame(null)");
    // The key may differ from the frame's own getName(); a sprite showing the frame records the
    // latter when it is not empty.
    mFrames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = mFrames.find(name);
    if (it == mFrames.end()) {
        MissingAssets::getInstance().report("frame", name);
        return nullptr;
    }
    // The cache keeps its reference; a caller that stores the pointer needs one of its own, since
    // a later sheet may replace this frame.
    return it->second.get();
}

} // namespace eng
