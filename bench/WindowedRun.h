// WindowedRun: what the start-up and the window frame benchmarks set up before they run the
// game in a window, and take down after: the asset package at a given folder, a writable
// directory of the run's own in the temporary folder (made now, removed with the WindowedRun),
// the settings read afresh from it, the shared random generator seeded with 1, and SDL's text
// measurer and sound. Make one before the game object, and let it go after eng::runWindowed
// returns.
#pragma once

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlTextMeasurer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

class WindowedRun {
public:
    // `name` starts the writable directory's name; the process id ends it.
    WindowedRun(const std::string& assets, const std::string& name)
        : mData(std::filesystem::temp_directory_path() / (name + std::to_string(getpid()))) {
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setSearchRoot(assets);
        files.setWritablePath(mData.string());
        std::filesystem::create_directories(mData);
        eng::UserDefault::getInstance().reload();
        eng::Random::seed(1);
        eng::Label::setTextMeasurer(std::make_shared<eng::SdlTextMeasurer>());
        eng::AudioEngine::setInstance(std::make_unique<eng::SdlAudio>());
    }
    ~WindowedRun() {
        std::error_code error;
        std::filesystem::remove_all(mData, error);
    }
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

private:
    std::filesystem::path mData;
};
