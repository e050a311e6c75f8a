// Which renderer the window draws with: the accelerated one only where there is a GPU to
// accelerate it, unless SDL_RENDER_DRIVER names one.
#include "engine/sdl/WindowRenderer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(WindowRendererTest, AcceleratedOnlyWithAGpuUnlessTheEnvironmentNamesOne) {
    struct Case {
        bool hasGpu;
        const char* asked;
        RendererKind expected;
    };
    const Case cases[] = {
        {true, "", RendererKind::Accelerated},
        {false, "", RendererKind::Software},
        {true, "software", RendererKind::Software},
        {true, "Software", RendererKind::Software},
        {false, "opengl", RendererKind::Accelerated},
        {false, "opengles2", RendererKind::Accelerated},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseRenderer(c.hasGpu, c.asked), c.expected)
            << "GPU " << c.hasGpu << ", SDL_RENDER_DRIVER '" << c.asked << "'";
    }
}

} // namespace
} // namespace eng
