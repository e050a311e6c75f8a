// Implements no engine interface: the choice behind SdlRenderBackend's window renderer.
// Lacks: nothing; the browser always draws on its canvas.
//
// WindowRenderer: which SDL renderer a window draws with, and making it. With a GPU the
// accelerated one (vsync on); without one (no render node under /dev/dri, as in a virtual
// machine or a virtual X screen) SDL's OpenGL renderer would run on Mesa's llvmpipe, which
// costs some 80 MB of memory and more CPU time per frame than SDL's software renderer, so
// the software renderer it is. SDL_RENDER_DRIVER in the environment names the renderer
// instead. Used by SdlRenderBackend when it draws into a window.
#pragma once

#include "engine/sdl/SdlHandles.h"

#include <string>

namespace eng {

enum class RendererKind { Accelerated, Software };

// `askedDriver`: SDL_RENDER_DRIVER's value, empty when unset.
RendererKind chooseRenderer(bool hasGpu, const std::string& askedDriver);

// Whether the machine shows a GPU render node (always true where that cannot be seen).
bool machineHasGpu();

// The renderer for `window` as chooseRenderer says, falling back to software; null (logged)
// when SDL can make none.
RendererPtr makeWindowRenderer(SDL_Window* window);

} // namespace eng
