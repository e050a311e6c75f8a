// The executable: reads the command line, wires the engine's platform services (window or
// headless, sound, files, the platform side's messages) and hands over to the game.
#include "app/AutomationDriver.h"
#include "app/DesktopHost.h"
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/UserDefault.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/SdlWindow.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// The asset package sits next to the binary in a build tree, or under share/ when installed.
std::string findAssets() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path dir = exe.parent_path();
    for (const std::filesystem::path& candidate :
         {dir / "assets", dir / ".." / "share" / "nugget-rush" / "assets"}) {
        if (std::filesystem::is_regular_file(candidate / "MainGame.plist", error)) {
            return candidate.lexically_normal().string();
        }
    }
    return (dir / "assets").string();
}

void setUpServices(const LaunchOptions& options) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchRoot(options.assetsDir.empty() ? findAssets() : options.assetsDir);
    files.setWritablePath(options.dataDir);
    eng::UserDefault::getInstance().reload();
    eng::Random::seed(options.seed ? *options.seed : eng::Random::seedFromClock());
    eng::Label::setTextMeasurer(std::make_shared<eng::SdlTextMeasurer>());
}

int runHeadless(const LaunchOptions& options) {
    auto audio = std::make_unique<eng::RecordingAudio>();
    eng::RecordingAudio& recorder = *audio;
    eng::AudioEngine::setInstance(std::move(audio));
    DesktopHost host;
    GameApp app;
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();
    AutomationDriver driver(std::cout, std::cerr, host, recorder);
    if (options.scriptFile.empty()) {
        return driver.run(std::cin);
    }
    std::ifstream script(options.scriptFile);
    if (!script) {
        std::cerr << "error: cannot read the script '" << options.scriptFile << "'\n";
        return AutomationDriver::kExitScriptError;
    }
    return driver.run(script);
}

int runWindowed() {
    eng::AudioEngine::setInstance(std::make_unique<eng::SdlAudio>());
    eng::installSdlWindowFactory();
    DesktopHost host;
    GameApp app;
    return eng::runWindowed(app);
}

} // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!parseLaunchOptions({argv + 1, argv + argc}, options, error)) {
        std::cerr << "nugget-rush: " << error << '\n' << launchUsage();
        return 2;
    }
    if (options.help) {
        std::cout << launchUsage();
        return 0;
    }
    setUpServices(options);
    return options.headless ? runHeadless(options) : runWindowed();
}
