// SdlWindow: the desktop drawing surface, a resizable, high-DPI aware SDL window titled
// with the view's name, frame size × zoom large, drawn by the SdlRenderBackend it owns.
// It goes full screen at the desktop's resolution and back; the design area is stretched
// to fit it either way.
// installSdlWindowFactory() makes GLView::createWithRect hand out SdlWindows; SDL video
// must be initialised first (runWindowed does both).
#pragma once

#include "engine/GLView.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/WindowSettings.h"

#include <memory>
#include <string>

namespace eng {

class SdlWindow final : public GLView {
public:
    // Check isOpen(): a window SDL cannot make leaves a surface that draws nothing.
    SdlWindow(const std::string& name, Rect frame, float zoom);
    ~SdlWindow() override;

    bool isOpen() const { return mWindow && mBackend && mBackend->isReady(); }
    RenderBackend* getRenderBackend() override { return mBackend.get(); }
    SdlRenderBackend* getSdlRenderBackend() { return mBackend.get(); }
    // The id SDL window events name this window by (0 when it is not open).
    Uint32 getWindowId() const;
    // A position in window coordinates (as mouse events give them) in design points.
    Vec2 toDesignPoint(int x, int y) const;

    bool isFullScreen() const;
    // Full screen at the desktop's resolution, or back to the windowed size it had before.
    void setFullScreen(bool fullScreen);
    // The windowed size (kept while full screen) and the full-screen state.
    WindowSettings getSettings() const;
    // Resizes the window, then goes full screen if asked.
    void applySettings(const WindowSettings& settings);

private:
    WindowPtr mWindow;
    std::unique_ptr<SdlRenderBackend> mBackend;
    // The windowed size, as it was when the window last went full screen.
    int mWindowedWidth = 0;
    int mWindowedHeight = 0;
};

void installSdlWindowFactory();

} // namespace eng
