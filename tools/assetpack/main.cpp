// assetpack: builds the pictures of the asset package from the SVG art.
//
//   assetpack --art DIR --out DIR
//
// Reads DIR/atlas.txt and DIR/pictures.txt, rasterises every listed SVG at two pixels per
// point, packs the atlas frames into OUT/MainGame.png + OUT/MainGame.plist and writes each
// picture to OUT/<its name>: the 2x package. The same rasters halved make the 1x package in
// OUT/1x/ (the same names), for windows near the design size; every frame and picture keeps
// its size in points there. Errors go to stderr as "assetpack: <file>:<line>: <what>" and
// the exit status is 1 (2 for a bad command line).
#include "ArtList.h"
#include "AtlasPacker.h"
#include "AtlasPlist.h"
#include "AtlasTexture.h"
#include "HalfSize.h"
#include "ImageWriter.h"
#include "SvgRaster.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;
using namespace assetpack;

namespace {

constexpr double kPixelsPerPoint = 2.0;
constexpr int kJpegQuality = 90;
constexpr int kAtlasGap = 2;
constexpr int kAtlasMaxSide = 4096;
const std::string kAtlasName = "MainGame";
// The 1x package's folder inside the output, as the game looks it up.
const std::string kOneXFolder = "1x";

struct Options {
    fs::path art;
    fs::path out;
};

// A failure already described in "<file>:<line>: <what>" form.
struct Failure {
    // Failure has no std::exception base, so main catches it by its own type and prints this text
    // after the program's name.
    std::string message;
};

// Words are read in flag and value pairs, so argc must be 5: the program plus two pairs. The loop
// keeps argv[i + 1] in range and leaves a stray last word to the argc test. Giving --art twice
// also makes five words, but then out stays empty and the result is false.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--art") {
            options.art = argv[i + 1];
        } else if (flag == "--out") {
            options.out = argv[i + 1];
        } else {
            return false;
        }
    }
    return argc == 5 && !options.art.empty() && !options.out.empty();
}

// Every missing source is reported, so one build run shows the whole to-do list.
void checkSourcesExist(const fs::path& art, const std::vector<ArtEntry>& entries,
                       std::vector<std::string>& problems) {
    for (const ArtEntry& entry : entries) {
        if (!fs::is_regular_file(art / entry.svg)) {
            problems.push_back(entry.where + ": missing art file " + (art / entry.svg).string());
        }
    }
}

// Turns an SvgError into a Failure that starts with the list entry's own place.
Raster rasterise(const fs::path& art, const ArtEntry& entry) {
    try {
        return rasteriseSvg(art / entry.svg, kPixelsPerPoint);
    } catch (const SvgError& error) {
        throw Failure{entry.where + ": " + error.what()};
    }
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    try {
        writeFileAtomically(file, bytes);
    } catch (const ImageError& error) {
        throw Failure{error.what()};
    }
}

// One sheet: the frames packed, drawn and described, each stating `extents` (its place's
// own size when empty).
void writeAtlas(const fs::path& folder, const fs::path& listFile,
                const std::vector<std::string>& names, const std::vector<Raster>& frames,
                const std::vector<FrameExtent>& extents) {
    std::vector<Size> sizes;
    for (const Raster& frame : frames) {
        sizes.push_back({frame.width, frame.height});
    }
    AtlasLayout layout;
    try {
        layout = packAtlas(sizes, {kAtlasGap, kAtlasMaxSide});
    } catch (const AtlasTooBig& error) {
        throw Failure{listFile.string() + ": " + error.what()};
    }
    const Raster texture = composeAtlas(layout, frames, kAtlasGap / 2);
    writeBytes(folder / (kAtlasName + ".png"), encodePng(texture));
    const std::string plist = atlasPlist(names, layout, kAtlasName + ".png", extents);
    writeBytes(folder / (kAtlasName + ".plist"),
               std::vector<std::uint8_t>(plist.begin(), plist.end()));
    std::cout << "assetpack: " << frames.size() << " frames in a " << layout.texture.width << " x "
              << layout.texture.height << " texture (" << folder.string() << ")\n";
}

void buildAtlas(const Options& options, const fs::path& listFile,
                const std::vector<ArtEntry>& entries) {
    std::vector<Raster> frames;
    std::vector<std::string> names;
    for (const ArtEntry& entry : entries) {
        frames.push_back(rasterise(options.art, entry));
        names.push_back(entry.name);
    }
    writeAtlas(options.out, listFile, names, frames, {});
    std::vector<Raster> halves;
    std::vector<FrameExtent> extents;
    for (const Raster& frame : frames) {
        halves.push_back(halveRaster(frame));
        extents.push_back({frame.width / kPixelsPerPoint, frame.height / kPixelsPerPoint});
    }
    writeAtlas(options.out / kOneXFolder, listFile, names, halves, extents);
}

std::vector<std::uint8_t> encodePicture(const Raster& picture, const std::string& extension) {
    return extension == ".jpg" ? encodeJpeg(picture, kJpegQuality) : encodePng(picture);
}

void buildPictures(const Options& options, const std::vector<ArtEntry>& entries) {
    for (const ArtEntry& entry : entries) {
        const std::string extension = fs::path(entry.name).extension().string();
        if (extension != ".jpg" && extension != ".png") {
            throw Failure{entry.where + ": a picture name must end in .jpg or .png"};
        }
        const Raster picture = rasterise(options.art, entry);
        // A picture's size in points is its pixels over the package's density, with no
        // place to state half a pixel.
        if (picture.width % 2 != 0 || picture.height % 2 != 0) {
            throw Failure{entry.where + ": a picture must be a whole number of points wide " +
                          "and high, so that its 1x copy keeps its size"};
        }
        writeBytes(options.out / entry.name, encodePicture(picture, extension));
        writeBytes(options.out / kOneXFolder / entry.name,
                   encodePicture(halveRaster(picture), extension));
    }
    std::cout << "assetpack: " << entries.size() << " pictures at 2x and at 1x\n";
}

// Both lists are read and every source is looked up before anything is rendered or written, so a
// missing SVG leaves the output as it was. Missing sources are printed here and give 1; a bad list
// or a failed build step is thrown to main as Failure.
int run(const Options& options) {
    const fs::path atlasList = options.art / "atlas.txt";
    const fs::path pictureList = options.art / "pictures.txt";
    std::vector<ArtEntry> atlas;
    std::vector<ArtEntry> pictures;
    try {
        atlas = readArtList(atlasList);
        pictures = readArtList(pictureList);
    } catch (const ArtError& error) {
        throw Failure{error.what()};
    }
    std::vector<std::string> problems;
    checkSourcesExist(options.art, atlas, problems);
    checkSourcesExist(options.art, pictures, problems);
    for (const std::string& problem : problems) {
        std::cerr << "assetpack: " << problem << '\n';
    }
    if (!problems.empty()) {
        return 1;
    }
    buildAtlas(options, atlasList, atlas);
    buildPictures(options, pictures);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage: assetpack --art DIR --out DIR\n";
        return 2;
    }
    try {
        return run(options);
    } catch (const Failure& failure) {
        std::cerr << "assetpack: " << failure.message << '\n';
    }
    return 1;
}
