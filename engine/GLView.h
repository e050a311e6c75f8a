// GLView: the drawing surface. The game asks for one (a name, a frame in screen points and
// a zoom factor) and sets its design resolution; what it really is depends on the host,
// which installs a factory before launch: a window with a RenderBackend on the desktop, a
// surface without one in the headless game.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RenderBackend.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

// What the game asks of the surface's pixel format.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

enum class ResolutionPolicy {
    // The design area fills the whole screen, stretched on both axes.
    ExactFit,
    // The design area keeps its aspect ratio and is centred with black bars.
    ShowAll,
};

class GLView : public Ref {
public:
    using Factory = std::function<GLView*(const std::string& name, Rect frame, float zoom)>;

    // Makes a surface through the installed factory (a plain one without a factory).
    static GLView* createWithRect(const std::string& name, Rect frame, float zoom = 1.0f);
    static void setFactory(Factory factory);
    static void setGLContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs getGLContextAttrs();

    GLView(std::string name, Rect frame, float zoom)
        : mName(std::move(name)), mFrame(frame), mZoom(zoom),
          mDesignSize(frame.size.width, frame.size.height) {}

    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return mDesignSize; }
    ResolutionPolicy getResolutionPolicy() const { return mPolicy; }
    const std::string& getViewName() const { return mName; }
    Rect getFrame() const { return mFrame; }
    float getFrameZoomFactor() const { return mZoom; }

    // Null for a surface that draws nothing (the headless game).
    virtual RenderBackend* getRenderBackend() { return nullptr; }
    // The pixels a frame is drawn into now; zero for a surface that draws nothing.
    virtual Size getDrawableSize() const { return {}; }

private:
    std::string mName;
    Rect mFrame;
    float mZoom;
    Size mDesignSize;
    ResolutionPolicy mPolicy = ResolutionPolicy::ExactFit;
};

} // namespace eng
