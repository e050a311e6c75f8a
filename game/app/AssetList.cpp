#include "app/AssetList.h"

#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

#include <filesystem>
#include <fstream>

namespace {

const std::string kSpriteSheet = "MainGame.plist";
const std::string kOneXFolder = "1x/";
const std::string kFont = "fonts/HoboStd.ttf";

std::vector<std::string> listAssets() {
    std::vector<std::string> files = {kSpriteSheet, "MainGame.png"};
    for (int i = 1; i <= 8; ++i) {
        files.push_back("Image/bgPlay_" + std::to_string(i) + ".jpg");
    }
    for (const char* name : {"Image/menu-scene-background.jpg", "Image/shop-scene-background.jpg",
                             "Image/cut-scene-background.jpg", "Image/cut-scene-banner.png",
                             "Image/dialog-background.png", "Image/instruction_1.png",
                             "Image/instruction_2.png", "Image/instruction_3.png"}) {
        files.emplace_back(name);
    }
    files.push_back(kFont);
    files.insert(files.end(), soundEffects().begin(), soundEffects().end());
    return files;
}

// An empty file is what an interrupted copy or a failed build step leaves behind.
bool isUsable(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) == 0 || error) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    char first = 0;
    return static_cast<bool>(file.read(&first, 1));
}

bool isSound(const std::string& file) {
    return file.starts_with("sound/");
}

bool isPicture(const std::string& file) {
    return file.ends_with(".png") || file.ends_with(".jpg");
}

// What is wrong inside `file`, found the way the game will load it; empty when nothing is.
// Of a picture only the header is read, as the game itself does before its first draw:
// the check stays a matter of milliseconds.
std::string contentProblem(const std::string& file, const std::string& path,
                           const MediaChecks& checks) {
    if (file == kSpriteSheet || file == kOneXFolder + kSpriteSheet) {
        return eng::spriteSheetProblem(path);
    }
    if (file == kFont) {
        return checks.fontOpens(path) ? "" : "the font does not open";
    }
    if (isSound(file)) {
        return checks.soundDecodes(path) ? "" : "the sound does not decode";
    }
    if (isPicture(file)) {
        int width = 0;
        int height = 0;
        return eng::probeImageFile(path, width, height) ? "" : "not a PNG or JPEG picture";
    }
    return {};
}

} // namespace

const std::vector<std::string>& soundEffects() {
    static const std::vector<std::string> sounds = {
        "sound/cut-scene.wav",     "sound/dig.wav",       "sound/explosive.wav",
        "sound/high-value.wav",    "sound/low-value.wav", "sound/normal-value.wav",
        "sound/pull-org.wav",      "sound/score1.wav",    "sound/score2.wav",
        "sound/last-10s-sound.wav"};
    return sounds;
}

const std::vector<std::string>& requiredAssets() {
    static const std::vector<std::string> files = listAssets();
    return files;
}

const std::vector<std::string>& oneXAssets() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> copies;
        for (const std::string& file : requiredAssets()) {
            if (file == kSpriteSheet || isPicture(file)) {
                copies.push_back(kOneXFolder + file);
            }
        }
        return copies;
    }();
    return files;
}

AssetProblem firstBadAsset(const std::string& root, const MediaChecks& checks) {
    auto pathOf = [&root](const std::string& file) {
        return (std::filesystem::path(root) / file).string();
    };
    std::vector<std::string> files = requiredAssets();
    files.insert(files.end(), oneXAssets().begin(), oneXAssets().end());
    for (const std::string& file : files) {
        if (!isUsable(pathOf(file))) {
            return {file, ""};
        }
    }
    // The pictures first, so that a damaged sprite-sheet texture is named as itself rather
    // than as the sheet measured against it.
    for (const bool pictures : {true, false}) {
        for (const std::string& file : files) {
            if (isPicture(file) != pictures) {
                continue;
            }
            if (std::string problem = contentProblem(file, pathOf(file), checks);
                !problem.empty()) {
                return {file, std::move(problem)};
            }
        }
    }
    return {};
}

std::string assetProblemMessage(const AssetProblem& bad, const std::string& root) {
    if (bad.problem.empty()) {
        return "missing asset '" + bad.file + "' in " + root;
    }
    return "damaged asset '" + bad.file + "' in " + root + ": " + bad.problem;
}
