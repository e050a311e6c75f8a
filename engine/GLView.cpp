/*
 * Makes drawing surfaces and holds the process-wide factory and pixel-format request. The factory
 * must be installed before createWithRect() to have an effect; an empty one brings back the plain
 * GLView.
 */
#include "engine/GLView.h"

namespace eng {

namespace {
// A static inside the function is built on first use, whatever order the program's globals start
// in.
GLView::Factory& installedFactory() {
    static GLView::Factory factory;
    return factory;
}
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
} // namespace

GLView* GLView::createWithRect(const std::string& name, Rect frame, float zoom) {
    if (installedFactory()) {
        return installedFactory()(name, frame, zoom);
    }
    return makeAutoreleased<GLView>(name, frame, zoom);
}

void GLView::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

void GLView::setGLContextAttrs(GLContextAttrs attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    mDesignSize = {width, height};
    mPolicy = policy;
}

} // namespace eng
