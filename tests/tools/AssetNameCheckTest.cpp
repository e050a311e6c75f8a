// The build's check of the asset package against the game's asset names: a whole package
// passes, and each way a package can lack a name (a frame missing from one of the two
// sheets, a sheet that does not read, a picture's 1x copy, an empty sound, the icon) is
// reported by the constant that names it.
#include "AssetNameCheck.h"

#include "TempDir.h"
#include "engine/Plist.h"

#include <functional>
#include <gtest/gtest.h>

using namespace assetnames;

namespace {

// Builds a small asset package in a temporary folder, damages it in one way, and compares what
// lacksOf returns with the expected lacks, field by field and in order. The name list, the package
// writer and the fault table must agree: a name added to the list needs its file or frame in
// writeWholePackage, or the undamaged case fails. A second test hands a ready-made lack to
// lackReport and looks for the pieces of text that a reader acts on.
const std::vector<asset::Entry> kNames = {
    {asset::Kind::sheet, "asset::sheet::kPlist", asset::sheet::kPlist},
    {asset::Kind::picture, "asset::picture::kPanel", "Image/panel.png"},
    {asset::Kind::sound, "asset::sound::kBell", "sound/bell.wav"},
    {asset::Kind::frame, "asset::frame::kCoin", "coin.png"},
    {asset::Kind::frame, "asset::frame::kWalk[1]", "walk-1.png"},
    {asset::Kind::icon, "asset::icon::kWindow", "icon/window.png"},
};
// Folders relative to the package root; the empty one is the root itself. The slash at the end is
// needed because a folder is also joined to a name as plain text: "1x/" + "Image/panel.png".
const std::string kSheetFolders[] = {"", "1x/"};

// Replaces the sheet in the folder, so a fault can call it again on a whole package to drop a
// frame. The frames share one 4 by 4 rectangle, as the expected results turn on names and not on
// places.
void writeSheet(const TempDir& dir, const std::string& folder,
                const std::vector<std::string>& frames) {
    eng::ValueMap frameMap;
    for (const std::string& frame : frames) {
        frameMap[frame] = eng::ValueMap{{"frame", "{{0,0},{4,4}}"}};
    }
    std::filesystem::create_directories(dir.path() / folder);
    eng::writePlistFile((dir.path() / folder / asset::sheet::kPlist).string(),
                        {{"frames", frameMap}});
}

// Everything kNames asks for, with both sheets and the 1x picture; no 1x sound or icon.
void writeWholePackage(const TempDir& dir) {
    for (const std::string& folder : kSheetFolders) {
        writeSheet(dir, folder, {"coin.png", "walk-1.png"});
        std::filesystem::create_directories(dir.path() / folder / "Image");
        dir.write(folder + "Image/panel.png", "picture");
    }
    std::filesystem::create_directories(dir.path() / "sound");
    std::filesystem::create_directories(dir.path() / "icon");
    dir.write("sound/bell.wav", "sound");
    dir.write("icon/window.png", "icon");
}

// The damage is done to a freshly written whole package; lacks then lists what must be reported,
// in the order of kNames. An empty list means that nothing may be reported.
struct Fault {
    const char* what;
    std::function<void(const TempDir&)> damage;
    std::vector<Lack> lacks;
};

} // namespace

TEST(AssetNameCheck, ReportsEachLackByItsConstant) {
    // The unreadable sheet is still a file in its place, so its own entry is not reported, but
    // both of its frames are; the intact 1x sheet adds nothing. For a frame the folder shows in
    // the place, for a picture in the name.
    const Fault faults[] = {
        {"a whole package", [](const TempDir&) {}, {}},
        {"a frame missing from the 1x sheet",
         [](const TempDir& dir) { writeSheet(dir, "1x/", {"coin.png"}); },
         {{"asset::frame::kWalk[1]", "walk-1.png", "the sprite sheet 1x/MainGame.plist"}}},
        {"a sheet that does not read",
         [](const TempDir& dir) { dir.write(asset::sheet::kPlist, "<plist><dict>"); },
         {{"asset::frame::kCoin", "coin.png", "the sprite sheet MainGame.plist"},
          {"asset::frame::kWalk[1]", "walk-1.png", "the sprite sheet MainGame.plist"}}},
        {"a picture without its 1x copy",
         [](const TempDir& dir) { std::filesystem::remove(dir.path() / "1x/Image/panel.png"); },
         {{"asset::picture::kPanel", "1x/Image/panel.png", "the package"}}},
        {"an empty sound",
         [](const TempDir& dir) { dir.write("sound/bell.wav", ""); },
         {{"asset::sound::kBell", "sound/bell.wav", "the package"}}},
        {"no icon",
         [](const TempDir& dir) { std::filesystem::remove_all(dir.path() / "icon"); },
         {{"asset::icon::kWindow", "icon/window.png", "the package"}}},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // A new folder for each row keeps one fault from reaching the next.
        TempDir dir;
        writeWholePackage(dir);
        fault.damage(dir);
        const std::vector<Lack> lacks = lacksOf(kNames, dir.path(), kSheetFolders);
        // Must stop the test here: with an extra lack, the loop would index past the end of the
        // expected list.
        ASSERT_EQ(lacks.size(), fault.lacks.size());
        for (std::size_t i = 0; i < lacks.size(); ++i) {
            EXPECT_EQ(lacks[i].constant, fault.lacks[i].constant);
            EXPECT_EQ(lacks[i].name, fault.lacks[i].name);
            EXPECT_EQ(lacks[i].where, fault.lacks[i].where);
        }
    }
}

TEST(AssetNameCheck, ReportNamesTheConstantTheNameAndWhereToPutItRight) {
    const Lack lacks[] = {{"asset::frame::kCoin", "coin.png", "the sprite sheet MainGame.plist"}};
    const std::string report = lackReport(lacks, "/pkg");
    // The space after the 1 ends the number, so a count of 10 would not match.
    EXPECT_NE(report.find("/pkg lacks 1 "), std::string::npos) << report;
    EXPECT_NE(report.find("asset::frame::kCoin \"coin.png\": not in the sprite sheet "
                          "MainGame.plist\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("game/app/AssetNames.def"), std::string::npos) << report;
}
