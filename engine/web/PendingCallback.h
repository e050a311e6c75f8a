// Implements no engine interface: waiting for the browser's asynchronous start-up steps.
// Lacks: nothing.
//
// PendingCallback: a C++ callback that waits for the browser to finish something
// asynchronous (the saved files read back, the fonts loaded). The JavaScript ends the wait
// through an exported function that calls run(). Used by the browser backend's one-time
// start-up steps; main thread only.
#pragma once

#include <functional>
#include <utility>

namespace eng {

class PendingCallback {
public:
    bool isPending() const { return static_cast<bool>(mCallback); }
    // `callback` is called by the next run(), once.
    void set(std::function<void()> callback) { mCallback = std::move(callback); }
    // Calls the waiting callback, if any, after letting go of it (so it may set a new one).
    void run() {
        std::function<void()> callback = std::move(mCallback);
        mCallback = nullptr;
        if (callback) {
            callback();
        }
    }

private:
    std::function<void()> mCallback;
};

} // namespace eng
