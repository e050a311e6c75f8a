// The browser executable: the asset package preloaded at /assets, the writable directory at
// /data in the browser's persistent storage, the package's fonts loaded as web fonts, then
// the game on the browser backend. main
// returns while the page keeps running the frames, so everything the game uses lives in
// statics.
#include "app/AssetList.h"
#include "app/GameApp.h"
#include "app/HostAnswers.h"
#include "automation/AutomationReport.h"
#include "autoplay/AutoplayHook.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MessageBridge.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "engine/web/CanvasRenderBackend.h"
#include "engine/web/FetchHttpClient.h"
#include "engine/web/WebHost.h"
#include "engine/web/WebStorage.h"
#include "platform/DownloadLinkImageGame.h"

#include <emscripten/emscripten.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The promotion downloads, over the browser's fetch() on the desktop's terms. The addresses
// are the site's own setting, nrPromoAddresses in the page (none by default); the client
// refuses any that is not https.
// clang-format off
EM_JS(int, nrPromoAddressSize, (const char* keyText), {
    const address = (window.nrPromoAddresses || {})[UTF8ToString(keyText)];
    return typeof address === "string" ? lengthBytesUTF8(address) : 0;
});

EM_JS(void, nrPromoAddressCopy, (const char* keyText, char* out, int capacity), {
    const address = (window.nrPromoAddresses || {})[UTF8ToString(keyText)];
    stringToUTF8(typeof address === "string" ? address : "", out, capacity);
});

// The project's page the panels may offer to open, the site's own setting nrProjectAddress
// in the page ("" by default); the game checks it before offering it.
EM_JS(int, nrProjectAddressSize, (), {
    const address = window.nrProjectAddress;
    return typeof address === "string" ? lengthBytesUTF8(address) : 0;
});

EM_JS(void, nrProjectAddressCopy, (char* out, int capacity), {
    const address = window.nrProjectAddress;
    stringToUTF8(typeof address === "string" ? address : "", out, capacity);
});

// Opens a link the game has checked in a new tab that cannot reach back to this page.
EM_JS(void, nrOpenLink, (const char* link), {
    window.open(UTF8ToString(link), "_blank", "noopener,noreferrer");
});

// A page opened with "?held" starts with the game's clock held (see nrRunFrames).
EM_JS(int, nrPageAsksHeld, (), {
    return new URLSearchParams(location.search).has("held") ? 1 : 0;
});
// clang-format on

namespace {

std::string promoAddress(const char* key) {
    std::string value(static_cast<std::size_t>(nrPromoAddressSize(key)), '\0');
    nrPromoAddressCopy(key, value.data(), static_cast<int>(value.size() + 1));
    return value;
}

void installDownloads() {
    DownloadLinkImageGame::setAddresses(promoAddress("flag"), promoAddress("link"),
                                        promoAddress("image"));
    eng::FetchSettings settings;
    settings.bodyLimit = DownloadLinkImageGame::kTextBodyLimit;
    settings.bodyLimitByUrl = DownloadLinkImageGame::getBodyLimits();
    eng::HttpClient::setInstance(std::make_unique<eng::FetchHttpClient>(std::move(settings)));
}

std::string projectAddress() {
    std::string value(static_cast<std::size_t>(nrProjectAddressSize()), '\0');
    nrProjectAddressCopy(value.data(), static_cast<int>(value.size() + 1));
    return value;
}

// Every message goes to the page, which opens links and stands in for the ads; the game's own
// panels answer the leaderboard, the rating and a promotion without a link; leaving the game
// stops its frames, as closing the application would.
void receiveMessage(const std::string& json) {
    static const HostAnswers answers(
        {.projectAddress = projectAddress(), .openLink = [](const std::string& link) {
             nrOpenLink(link.c_str());
         }});
    eng::sendToPage(json);
    if (json == eng::MessageBridge::toJson("exitGameNow", {})) {
        eng::Director::getInstance().end();
        return;
    }
    answers.answer(json);
}

// The package's fonts, by the paths labels name them with.
std::vector<std::string> fontFiles() {
    std::vector<std::string> fonts;
    for (const std::string& asset : requiredAssets()) {
        if (asset.ends_with(".ttf")) {
            fonts.push_back(eng::FileUtils::getInstance().fullPathForFilename(asset));
        }
    }
    return fonts;
}

void launch() {
    eng::holdFrames(nrPageAsksHeld() != 0);
    eng::Random::seed(eng::Random::seedFromClock());
    eng::MessageBridge::setReceiver(receiveMessage);
    installDownloads();
    static GameApp app;
    eng::runInBrowser(app);
}

// Once the saved files are back: the files, the fonts, then the game.
void openFiles() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchRoot("/assets");
    files.setWritablePath("/data");
    eng::UserDefault::getInstance().reload();
    eng::loadCanvasFonts(fontFiles(), launch);
}

} // namespace

// What the headless driver's `state` and `tree` answer, for the page's test driver. The text
// stays valid until the next call; the tree is null before the first scene runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* nrStateJson() {
    static std::string text;
    text = stateJson();
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* nrTreeJson() {
    static std::string text;
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    text = scene ? treeJson(scene) : "null";
    return text.c_str();
}

// The game plays itself from whatever screen shows, `framesPerBrowserFrame` game frames at a
// time (0: in real time), its random draws from `seed` on, for the whole-game run in the
// browser. Fast-forwarded, the frames are exactly 1/60 s, so a seed gives the same game.
extern "C" EMSCRIPTEN_KEEPALIVE void nrAutoplay(int framesPerBrowserFrame, unsigned seed) {
    eng::Random::seed(seed);
    startAutoplay();
    eng::setFastForward(framesPerBrowserFrame);
}

// For the page's test driver, to take pictures at exact game frames: holds the game's clock
// (1) or gives it back to the browser's frames (0); while held, runs `count` frames of
// exactly 1/60 s; draws the current frame again, for pictures decoded since it was drawn.
extern "C" EMSCRIPTEN_KEEPALIVE void nrHoldFrames(int held) {
    eng::holdFrames(held != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void nrRunFrames(int count) {
    eng::runHeldFrames(count);
}

extern "C" EMSCRIPTEN_KEEPALIVE void nrRedraw() {
    eng::redrawFrame();
}

int main() {
    eng::openBrowserStorage("/data", openFiles);
    return 0;
}
