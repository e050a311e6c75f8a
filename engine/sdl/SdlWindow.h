// Implements eng::GLView with a RenderBackend (its SdlRenderBackend), and the factory that
// GLView::createWithRect uses.
// Lacks: GLView's ResolutionPolicy is not read: the fit is exact until the player keeps proportions
// (F10).
//
// SdlWindow: the desktop drawing surface, a resizable, high-DPI aware SDL window, frame
// size × zoom large, drawn by the SdlRenderBackend it owns. Its title bar shows the
// WindowLook's title (the view's name when the look has none) and the look's icon. It goes
// full screen at the desktop's resolution and back; the design area is stretched to fit it
// either way, or kept in proportion between bars of the look's colour, with mouse and finger
// positions mapped through the same fit.
// installSdlWindowFactory() makes GLView::createWithRect hand out SdlWindows; SDL video
// must be initialised first (runWindowed does both).
#pragma once

#include "engine/GLView.h"
#include "engine/WindowLook.h"
#include "engine/sdl/FitMapping.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/WindowSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {

class SdlWindow final : public GLView {
public:
    // Check isOpen(): a window SDL cannot make leaves a surface that draws nothing. An icon
    // that cannot be read leaves the window without one.
    SdlWindow(const std::string& name, Rect frame, float zoom, const WindowLook& look = {});
    ~SdlWindow() override;

    bool isOpen() const { return mWindow && mBackend && mBackend->isReady(); }
    RenderBackend* getRenderBackend() override { return mBackend.get(); }
    // The window's size in pixels; in full screen the desktop's, which the window takes
    // once the window manager has answered.
    Size getDrawableSize() const override;
    SdlRenderBackend* getSdlRenderBackend() { return mBackend.get(); }
    // The id SDL window events name this window by (0 when it is not open).
    Uint32 getWindowId() const;

    // A position in window coordinates (as mouse events give them) in design points; on a
    // bar it lies outside the design area.
    Vec2 toDesignPoint(Vec2 windowPoint) const;
    // Whether a position in window coordinates shows the picture rather than a bar.
    bool isOnPicture(Vec2 windowPoint) const;
    // A position given as fractions of the window's width and height (as finger events give
    // it) in window coordinates.
    Vec2 fromFractions(float x, float y) const;

    bool isFullScreen() const;
    // Full screen at the desktop's resolution, or back to the windowed size it had before.
    void setFullScreen(bool fullScreen);
    bool keepsProportions() const { return mFit == Fit::KeepProportions; }
    // From the next frame drawn.
    void setKeepProportions(bool keep);
    // The windowed size (kept while full screen), the full-screen state and the fit.
    WindowSettings getSettings() const;
    // Resizes the window, then goes full screen if asked.
    void applySettings(const WindowSettings& settings);

private:
    Size windowSize() const;
    FitMapping windowMapping() const;

    WindowPtr mWindow;
    std::unique_ptr<SdlRenderBackend> mBackend;
    Fit mFit = Fit::Exact;
    // The windowed size, as it was when the window last went full screen.
    int mWindowedWidth = 0;
    int mWindowedHeight = 0;
};

// Windows made through the factory wear `look` and, once open, take `saved` (the size,
// full screen and fit the last run left), so the game's start already sees the drawable
// it will draw into.
void installSdlWindowFactory(const WindowLook& look = {},
                             const std::optional<WindowSettings>& saved = std::nullopt);

} // namespace eng
