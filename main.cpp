// The executable: reads the command line, wires the engine's platform services (window or
// headless, sound, files, downloads, the platform side's messages) and hands over to the
// game.
#include "app/AssetList.h"
#include "app/DesktopHost.h"
#include "app/GameApp.h"
#include "app/LaunchOptions.h"
#include "automation/AutomationDriver.h"
#include "autoplay/AutoplayHook.h"
#include "engine/AudioEngine.h"
#include "engine/CurlHttpClient.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/UserDefault.h"
#include "engine/sdl/SdlAssetCheck.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "platform/DownloadLinkImageGame.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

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

// A broken install stops here, before any window opens, naming the file to put back.
bool checkAssets(const std::string& assets) {
    const AssetProblem bad = firstBadAsset(assets, {eng::sdlFontOpens, eng::sdlSoundDecodes});
    if (bad.file.empty()) {
        return true;
    }
    std::cerr << "nugget-rush: " << assetProblemMessage(bad, assets) << '\n';
    return false;
}

// Returns the seed of the shared random generator, which the driver's random player uses too.
std::uint32_t setUpServices(const LaunchOptions& options, const std::string& assets) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchRoot(assets);
    files.setWritablePath(options.dataDir);
    eng::UserDefault::getInstance().reload();
    const std::uint32_t seed = options.seed ? *options.seed : eng::Random::seedFromClock();
    eng::Random::seed(seed);
    eng::Label::setTextMeasurer(std::make_shared<eng::SdlTextMeasurer>());
    return seed;
}

// The promotion downloads, in the window and headless alike. Without addresses (the
// default) every request is refused before the network, so scripts stay deterministic.
// Destroying the client on the way out aborts a transfer in flight instead of waiting for it.
class Downloads {
public:
    explicit Downloads(const LaunchOptions& options) {
        DownloadLinkImageGame::setAddresses(options.promoFlagUrl, options.promoLinkUrl,
                                            options.promoImageUrl);
        eng::CurlTransportSettings settings;
        settings.caFile = options.caFile;
        settings.bodyLimit = DownloadLinkImageGame::kTextBodyLimit;
        settings.bodyLimitByUrl = DownloadLinkImageGame::getBodyLimits();
        eng::HttpClient::setInstance(std::make_unique<eng::CurlHttpClient>(std::move(settings)));
    }
    ~Downloads() { eng::HttpClient::setInstance(nullptr); }
    Downloads(const Downloads&) = delete;
    Downloads& operator=(const Downloads&) = delete;
};

// The headless game's screenshots: the window's drawing code on a software renderer into a
// picture in memory, made on the first screenshot so plain runs never touch SDL.
AutomationDriver::ScreenshotWriter
offscreenScreenshots(std::unique_ptr<eng::SdlRenderBackend>& backend) {
    return [&backend](const std::string& pngPath) {
        if (!backend) {
            backend = eng::SdlRenderBackend::createOffscreen(
                eng::SdlRenderBackend::kScreenshotWidth, eng::SdlRenderBackend::kScreenshotHeight);
        }
        if (!backend) {
            return false;
        }
        eng::Director::getInstance().drawScene(*backend);
        return backend->saveScreenshot(pngPath);
    };
}

void forceChosenPackage(const LaunchOptions& options, GameApp& app) {
    if (const eng::AssetPackage* package = eng::packageNamed(options.package)) {
        app.forcePackage(*package);
    }
}

int runHeadless(const LaunchOptions& options, std::uint32_t seed) {
    auto audio = std::make_unique<eng::RecordingAudio>();
    eng::RecordingAudio& recorder = *audio;
    eng::AudioEngine::setInstance(std::move(audio));
    DesktopHost host;
    GameApp app;
    forceChosenPackage(options, app);
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();
    std::unique_ptr<eng::SdlRenderBackend> screenshots;
    AutomationDriver driver(std::cout, std::cerr, host, recorder);
    driver.setScreenshotWriter(offscreenScreenshots(screenshots));
    driver.setSeed(seed);
    if (options.autoplay) {
        startAutoplay();
    }
    if (options.monkeyEvents) {
        std::istringstream monkey("monkey " + std::to_string(*options.monkeyEvents));
        return driver.run(monkey);
    }
    if (options.scriptFile.empty()) {
        return driver.run(std::cin);
    }
    std::error_code error;
    if (std::filesystem::is_directory(options.scriptFile, error)) {
        std::cerr << "error: cannot read the script '" << options.scriptFile
                  << "': it is a directory\n";
        return AutomationDriver::kExitScriptError;
    }
    std::ifstream script(options.scriptFile);
    if (!script) {
        std::cerr << "error: cannot read the script '" << options.scriptFile << "'\n";
        return AutomationDriver::kExitScriptError;
    }
    return driver.run(script);
}

int runWindowed(const LaunchOptions& options) {
    if (options.autoplay) {
        startAutoplay();
    }
    eng::AudioEngine::setInstance(std::make_unique<eng::SdlAudio>());
    DesktopHost host(openInBrowser, std::cerr, NR_PROJECT_ADDRESS);
    GameApp app;
    forceChosenPackage(options, app);
    return eng::runWindowed(app, GameApp::windowLook());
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
    const std::string assets = options.assetsDir.empty() ? findAssets() : options.assetsDir;
    if (!checkAssets(assets)) {
        return 1;
    }
    const std::uint32_t seed = setUpServices(options, assets);
    const Downloads downloads(options);
    return options.headless ? runHeadless(options, seed) : runWindowed(options);
}
