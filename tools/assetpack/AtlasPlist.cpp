// AtlasPlist: the property-list text, built by hand to keep the output byte-stable.
#include "AtlasPlist.h"

#include "engine/XmlEscape.h"

#include <charconv>
#include <stdexcept>

namespace assetpack {
namespace {

// Whole numbers without a decimal point, halves as "22.5": the shortest exact text.
std::string number(double value) {
    // The shortest text that reads back as a given double needs at most 24 characters, so 32
    // suffice. to_chars writes no terminating zero, hence the string is built from the range up to
    // end. It also ignores the locale, so the decimal mark stays a point.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

std::string point(double x, double y) {
    return "{" + number(x) + "," + number(y) + "}";
}

// Origin and size nested as two points: rect(2, 3, 22.5, 10) gives "{{2,3},{22.5,10}}".
std::string rect(double x, double y, double w, double h) {
    return "{" + point(x, y) + "," + point(w, h) + "}";
}

// Only the value is escaped. The key goes out as it stands, so it must hold no markup characters;
// the callers here pass literals.
void keyString(std::string& out, const std::string& indent, const std::string& key,
               const std::string& value) {
    out += indent + "<key>" + key + "</key>\n";
    out += indent + "<string>" + eng::escapeXmlText(value) + "</string>\n";
}

// Indents of the keys inside the frames and metadata dicts, and inside one frame.
const std::string kLevel3 = "            ";
const std::string kLevel4 = "                ";

// Only the position comes from r; the size comes from the extent. A frame 45 pixels wide at 2x has
// a place 23 pixels wide in the 1x sheet but states 22.5.
void frameEntry(std::string& out, const std::string& name, const Rect& r, const FrameExtent& size) {
    const std::string& in = kLevel4;
    // The frame name is a key too, but it comes from the caller's data, so it is escaped here.
    out += kLevel3 + "<key>" + eng::escapeXmlText(name) + "</key>\n";
    out += kLevel3 + "<dict>\n";
    keyString(out, in, "frame", rect(r.x, r.y, size.width, size.height));
    keyString(out, in, "offset", point(0, 0));
    out += in + "<key>rotated</key>\n" + in + "<false/>\n";
    keyString(out, in, "sourceColorRect", rect(0, 0, size.width, size.height));
    keyString(out, in, "sourceSize", point(size.width, size.height));
    out += kLevel3 + "</dict>\n";
}

} // namespace

std::string atlasPlist(std::span<const std::string> names, const AtlasLayout& layout,
                       const std::string& textureFileName, std::span<const FrameExtent> extents) {
    // Checked before any text is built, because the loop below indexes all three by the same i.
    // Empty extents are allowed and mean that each place's own size is used.
    if (names.size() != layout.frames.size() ||
        (!extents.empty() && extents.size() != names.size())) {
        throw std::invalid_argument("atlasPlist: names, layout and extents differ in count");
    }
    // This opens the plist, the outer dict and the frames dict. The literals after the loop close
    // them in reverse order, so a change of nesting has to be made in both places.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n"
                      "    <dict>\n"
                      "        <key>frames</key>\n"
                      "        <dict>\n";
    // Frames are written in input order, which keeps the text the same for the same input.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Rect& place = layout.frames[i];
        const FrameExtent size = extents.empty() ? FrameExtent{static_cast<double>(place.width),
                                                               static_cast<double>(place.height)}
                                                 : extents[i];
        frameEntry(out, names[i], place, size);
    }
    const std::string& in = kLevel3;
    out += "        </dict>\n"
           "        <key>metadata</key>\n"
           "        <dict>\n";
    out += in + "<key>format</key>\n" + in + "<integer>2</integer>\n";
    // The same texture name goes under two keys, here and in textureFileName below; the size
    // between them is that of the whole texture, not of a frame.
    keyString(out, in, "realTextureFileName", textureFileName);
    keyString(out, in, "size", point(layout.texture.width, layout.texture.height));
    keyString(out, in, "textureFileName", textureFileName);
    out += "        </dict>\n"
           "    </dict>\n"
           "</plist>\n";
    return out;
}

} // namespace assetpack
