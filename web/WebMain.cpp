// The browser executable: the asset package preloaded at /assets, the writable directory at
// /data, then the game on the browser backend. main returns while the page keeps running
// the frames, so everything the game uses lives in statics.
#include "app/GameApp.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "engine/web/WebHost.h"

#include <filesystem>

int main() {
    std::error_code error;
    std::filesystem::create_directories("/data", error);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setSearchRoot("/assets");
    files.setWritablePath("/data");
    eng::UserDefault::getInstance().reload();
    eng::Random::seed(eng::Random::seedFromClock());
    static GameApp app;
    eng::runInBrowser(app);
    return 0;
}
