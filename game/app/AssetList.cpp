/*
 * Assembles the package's file list once, on first use, from fixed names plus the sounds of
 * soundEffects(), then probes the files in that order and stops at the first that fails. A sound
 * added to soundEffects() is therefore checked as well. Both lists are static locals returned by
 * reference, so callers share one copy.
 */
#include "app/AssetList.h"

#include <filesystem>
#include <fstream>

namespace {

std::vector<std::string> listAssets() {
    std::vector<std::string> files = {"MainGame.plist", "MainGame.png"};
    for (int i = 1; i <= 8; ++i) {
        files.push_back("Image/bgPlay_" + std::to_string(i) + ".jpg");
    }
    for (const char* name :
         {"Image/menu-scene-background.jpg", "Image/shop-scene-background.jpg",
          "Image/cut-scene-background.jpg", "Image/cut-scene-banner.png",
          "Image/dialog-background.png", "Image/instruction_1.png", "Image/instruction_2.png",
          "Image/instruction_3.png", "fonts/HoboStd.ttf"}) {
        files.emplace_back(name);
    }
    files.insert(files.end(), soundEffects().begin(), soundEffects().end());
    return files;
}

// An empty file is what an interrupted copy or a failed build step leaves behind.
bool isUsable(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overloads report trouble in `error` instead of throwing. On failure file_size
    // returns the largest value, not 0, so the closing test of `error` is what rejects that case.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) == 0 || error) {
        return false;
    }
    // Size and type don't prove that the file can be read: one without read permission passes the
    // tests above and fails here.
    std::ifstream file(path, std::ios::binary);
    char first = 0;
    return static_cast<bool>(file.read(&first, 1));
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

std::string firstMissingAsset(const std::string& root) {
    for (const std::string& file : requiredAssets()) {
        if (!isUsable(std::filesystem::path(root) / file)) {
            return file;
        }
    }
    return {};
}
