// assetnames PACKAGE: checks that the built asset package in the folder PACKAGE holds every
// asset the game names (game/app/AssetNames.def), the 1x copy of the sprite sheet and the
// pictures included. Silent and exit status 0 when it does; else prints each name it lacks,
// by its constant, and exits 1, which stops the build.
#include "AssetNameCheck.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: assetnames PACKAGE\n", stderr);
        return 2;
    }
    // The package at full resolution at the root, its 1x copy beside it.
    const std::string sheetFolders[] = {"", "1x/"};
    const std::vector<assetnames::Lack> lacks =
        assetnames::lacksOf(asset::assetNames(), argv[1], sheetFolders);
    if (lacks.empty()) {
        return 0;
    }
    std::fputs(("assetnames: " + assetnames::lackReport(lacks, argv[1])).c_str(), stderr);
    return 1;
}
