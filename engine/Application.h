// Application: the object the host notifies about the app's life. The game derives its
// application class from it; the host (the desktop main loop, the headless driver) calls
// initGLContextAttrs before making a surface, then applicationDidFinishLaunching once, and
// the background/foreground pair whenever the app is hidden and shown again.
#pragma once

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application of the process, or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // Returns false when the app cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace eng
