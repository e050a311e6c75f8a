// WebStorage: IndexedDB is asynchronous while the game's files are read and written
// synchronously, so the directory is an in-memory copy that is filled once before the
// game starts and written back after each completed write. The save waits for the end of
// the running frame, so the files one action writes together (a saved game and the settings
// that point at it) reach the storage together. The page counts finished saves in
// data-storage-saves on the body and shows in data-storage-pending whether one is still to
// come, which the browser test waits on.
#include "engine/web/WebStorage.h"

#include "engine/FileUtils.h"
#include "engine/web/PendingCallback.h"

#include <cassert>
#include <emscripten/emscripten.h>
#include <utility>

namespace {

eng::PendingCallback& storageOpened() {
    static eng::PendingCallback callback;
    return callback;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void nrWebStorageOpened() {
    storageOpened().run();
}

// clang-format off
EM_JS(void, nrStorageMount, (const char* dirText), {
    const dir = UTF8ToString(dirText);
    try {
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
    } catch (error) {
        err("storage: cannot mount " + dir + ": " + error);
        setTimeout(() => Module._nrWebStorageOpened(), 0);
        return;
    }
    FS.syncfs(true, error => {
        if (error) {
            err("storage: the saved files cannot be read, this visit keeps them in memory only: " + error);
        }
        Module._nrWebStorageOpened();
    });
});

EM_JS(void, nrStorageSave, (), {
    if (!Module.nrStorageSave) {
        const state = { queued: false, busy: false, again: false, saves: 0 };
        const show = () => {
            document.body.dataset.storageSaves = state.saves;
            document.body.dataset.storagePending = state.queued || state.busy ? 1 : 0;
        };
        const save = () => {
            state.queued = false;
            state.busy = true;
            FS.syncfs(false, error => {
                state.busy = false;
                if (error) {
                    err("storage: cannot save: " + error);
                } else {
                    ++state.saves;
                }
                if (state.again) {
                    state.again = false;
                    Module.nrStorageSave();
                }
                show();
            });
        };
        Module.nrStorageSave = () => {
            if (state.busy) {
                state.again = true;
            } else if (!state.queued) {
                state.queued = true;
                setTimeout(save, 0);
            }
            show();
        };
    }
    Module.nrStorageSave();
});
// clang-format on

namespace eng {

void openBrowserStorage(const std::string& dir, std::function<void()> ready) {
    assert(!dir.empty() && dir.front() == '/' && "openBrowserStorage takes an absolute path");
    assert(!storageOpened().isPending() && "openBrowserStorage is called once per page");
    storageOpened().set(std::move(ready));
    FileUtils::setWriteListener([](const std::string&) { nrStorageSave(); });
    nrStorageMount(dir.c_str());
}

} // namespace eng
