/*
 * Compares the table of asset names with what is on disk, in two passes that append to one list.
 * The first looks frame names up in each folder's sprite sheet; the second looks for the remaining
 * kinds as files, either in each sheet folder or at the root alone. The list is then turned into
 * text for the user by a separate function, so callers can test for an empty list first.
 */
#include "AssetNameCheck.h"

#include "engine/Plist.h"

#include <set>

namespace assetnames {

namespace {

// The frame names of the sheet at `path`; none when it does not read.
std::set<std::string> framesOf(const std::filesystem::path& path) {
    std::set<std::string> names;
    const eng::ValueMap sheet = eng::readPlistFile(path.string());
    // A sheet without a "frames" entry leaves the set empty, so each frame name is then reported
    // as lacking.
    if (const auto frames = sheet.find("frames"); frames != sheet.end()) {
        for (const auto& [name, frame] : frames->second.asValueMap()) {
            names.insert(name);
        }
    }
    return names;
}

// An empty file is what a failed build step leaves behind.
bool isFile(const std::filesystem::path& path) {
    // The error_code overloads report failure without throwing. A failed file_size returns the
    // largest possible value, which passes the > 0 test, so !error has to be checked after it.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) &&
           std::filesystem::file_size(path, error) > 0 && !error;
}

bool inEverySheetFolder(asset::Kind kind) {
    return kind == asset::Kind::sheet || kind == asset::Kind::picture;
}

} // namespace

std::vector<Lack> lacksOf(std::span<const asset::Entry> names, const std::filesystem::path& root,
                          std::span<const std::string> sheetFolders) {
    std::vector<Lack> lacks;
    for (const std::string& folder : sheetFolders) {
        const std::string sheet = folder + asset::sheet::kPlist;
        const std::set<std::string> frames = framesOf(root / sheet);
        for (const asset::Entry& entry : names) {
            // Checked per folder, so a frame absent from two sheets gives two entries, told apart
            // by the sheet's path.
            if (entry.kind == asset::Kind::frame && !frames.contains(entry.name)) {
                lacks.push_back({entry.constant, entry.name, "the sprite sheet " + sheet});
            }
        }
    }
    // One empty prefix lets the loop below serve root-only assets too: "" + name is just the name.
    // The array is a named local because the span only points at it.
    const std::string rootOnly[] = {""};
    for (const asset::Entry& entry : names) {
        if (entry.kind == asset::Kind::frame) {
            continue;
        }
        for (const std::string& folder : inEverySheetFolder(entry.kind)
                                             ? sheetFolders
                                             : std::span<const std::string>(rootOnly)) {
            // Folder and name are joined as plain strings, so a folder other than "" must end in a
            // slash, as "1x/" does.
            if (!isFile(root / (folder + entry.name))) {
                lacks.push_back({entry.constant, folder + entry.name, "the package"});
            }
        }
    }
    return lacks;
}

std::string lackReport(std::span<const Lack> lacks, const std::filesystem::path& root) {
    std::string report = "the asset package " + root.string() + " lacks " +
                         std::to_string(lacks.size()) + " of the assets the game names:\n";
    for (const Lack& lack : lacks) {
        report += "  " + lack.constant + " \"" + lack.name + "\": not in " + lack.where + "\n";
    }
    report += "Correct the name in game/app/AssetNames.def, or add the asset to the package "
              "(assets/art/atlas.txt, assets/art/pictures.txt, assets/sound/).\n";
    return report;
}

} // namespace assetnames
