#include "app/AssetList.h"

#include "app/AssetNames.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

const std::string kOneXFolder = "1x/";

// The names of `kinds`, in the order of the list.
std::vector<std::string> namesOf(std::initializer_list<asset::Kind> kinds) {
    std::vector<std::string> names;
    for (const asset::Entry& entry : asset::assetNames()) {
        if (std::find(kinds.begin(), kinds.end(), entry.kind) != kinds.end()) {
            names.push_back(entry.name);
        }
    }
    return names;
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
    if (file == asset::sheet::kPlist || file == kOneXFolder + asset::sheet::kPlist) {
        return eng::spriteSheetProblem(path);
    }
    if (file == asset::font::kUi) {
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
    static const std::vector<std::string> sounds = namesOf({asset::Kind::sound});
    return sounds;
}

const std::vector<std::string>& requiredAssets() {
    static const std::vector<std::string> files =
        namesOf({asset::Kind::sheet, asset::Kind::picture, asset::Kind::font, asset::Kind::sound});
    return files;
}

const std::vector<std::string>& oneXAssets() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> copies;
        for (const std::string& file : namesOf({asset::Kind::sheet, asset::Kind::picture})) {
            copies.push_back(kOneXFolder + file);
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
