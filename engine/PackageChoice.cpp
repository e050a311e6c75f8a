/*
 * Picks a package by comparing the drawable with the design size or by exact name, and hands the
 * picked folder and pixel density to the two singletons that pictures are loaded through.
 */
#include "engine/PackageChoice.h"

#include "engine/FileUtils.h"
#include "engine/Texture2D.h"

#include <cassert>
#include <string>

namespace eng {

const AssetPackage& packageForDrawable(Size drawablePixels, Size designPoints) {
    assert(designPoints.width > 0 && designPoints.height > 0 &&
           "packageForDrawable: set the design resolution first");
    // A zero size would pass the test below, so it is ruled out on its own.
    const bool known = drawablePixels.width > 0 && drawablePixels.height > 0;
    // With a 480 x 320 design the limits are 600 x 400, both included; 600 x 401 gets 2x.
    const bool near = drawablePixels.width <= designPoints.width * kOneXLargestZoom &&
                      drawablePixels.height <= designPoints.height * kOneXLargestZoom;
    return known && near ? kPackage1x : kPackage2x;
}

const AssetPackage* packageNamed(std::string_view name) {
    for (const AssetPackage* package : {&kPackage1x, &kPackage2x}) {
        if (package->name == name) {
            return package;
        }
    }
    return nullptr;
}

void useAssetPackage(const AssetPackage& package) {
    FileUtils::getInstance().setOverrideFolder(std::string(package.folder));
    TextureCache::getInstance().setPackagePixelsPerPoint(package.pixelsPerPoint);
}

} // namespace eng
