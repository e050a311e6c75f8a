// Implements eng::RenderBackend, every call (textured, solid and text quads, outlines included),
// and keeps the last frame to show again or save as a picture.
// Lacks: nothing of RenderBackend.
//
// SdlRenderBackend: the desktop RenderBackend, drawing through an SDL_Renderer (in a window
// the one WindowRenderer chooses: accelerated with a GPU, software without). The design area is
// stretched over the whole output (exact fit) or kept in proportion between bars of one colour
// (FitMapping), with y flipped; nothing drawn outside the design area shows on the bars; quads
// become SDL_RenderGeometry triangles whose vertex colours carry tint and opacity, except upright
// pictures, which are copied as rectangles with their edges on whole pixels (the pixels a GPU would
// fill), so pictures that meet, such as a nine-slice's pieces, leave no seam on any renderer.
// Opaque pictures drawn at full opacity, and the design area's ground between bars, are
// drawn without blending (the same pixels, much cheaper in software). Pictures and text become
// textures on first draw (SdlTextureStore, SdlTextCache); a texture's colour, alpha and blend modes
// are set only when a draw needs other ones than it has.
//
// A frame is recorded between beginFrame and endFrame, and endFrame shows it. The recorded
// frame stays, so it can be shown again (a window exposed while the game is stopped) and
// saved as a picture (saveScreenshot). Owned by SdlWindow (or alone, off screen); main
// thread only.
#pragma once

#include "engine/RenderBackend.h"
#include "engine/sdl/FitMapping.h"
#include "engine/sdl/SdlFontCache.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextureStore.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class SdlRenderBackend final : public RenderBackend {
public:
    // The size of the pictures saveScreenshot writes, in pixels.
    static constexpr int kScreenshotWidth = 960;
    static constexpr int kScreenshotHeight = 640;

    // Draws into `window`, which must outlive the backend. Check isReady(): no SDL renderer
    // at all leaves a backend that draws nothing.
    explicit SdlRenderBackend(SDL_Window* window);
    // A backend that draws into a picture of `width` × `height` pixels in memory, with no
    // window and no SDL video (the headless game's screenshots). Null when SDL cannot make
    // the picture.
    static std::unique_ptr<SdlRenderBackend> createOffscreen(int width, int height);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    bool isReady() const { return static_cast<bool>(mRenderer); }
    // The picture an off-screen backend draws its output into (null for a window's): what a
    // window would show, bars and all, where a screenshot is the design area alone.
    SDL_Surface* getOffscreenOutput() const { return mOffscreen.get(); }

    void beginFrame(Size designSize) override;
    void drawTexture(const Texture2D& texture, const Quad& texCorners, const Quad& corners,
                     Color4B tint) override;
    void drawSolid(const Quad& corners, Color4B color) override;
    void drawText(const TextStyle& style, const std::string& text, const Quad& corners,
                  Color4B tint) override;
    // Shows the frame (present()).
    void endFrame() override;

    // How the design area lies on the window's output, from the next frame shown; the exact
    // fit until set. Screenshots are the design area alone whatever the fit.
    void setFit(Fit fit) { mFit = fit; }
    void setBarColor(Color4B color) { mBarColor = color; }

    // Draws the last recorded frame again over the whole output and shows it.
    void present();
    // Lets go of the pictures no live node uses (SdlTextureStore::releaseUnused); between
    // frames only. The recorded frame keeps what it shows until the next one.
    void releaseUnusedPictures();
    // Whether the picture under the texture key `key` is decoded now.
    bool holdsPicture(const std::string& key) const;
    // Writes the last recorded frame as a kScreenshotWidth × kScreenshotHeight PNG (through
    // writePngFile: whole or not at all); false (with the reason logged) when it cannot be
    // drawn off screen or written completely.
    bool saveScreenshot(const std::string& pngPath);

    // Only the backend itself can make one; it lets createOffscreen use make_unique.
    class Token {
        friend class SdlRenderBackend;
        Token() = default;
    };
    SdlRenderBackend(Token, RendererPtr renderer, SurfacePtr target);

private:
    struct Batch {
        TexturePtr texture;               // null for solid colour
        std::vector<SDL_Vertex> vertices; // positions in design points
        std::vector<int> indices;
        // An upright picture is copied as a rectangle instead (when copy is set): the
        // software renderer's triangles sample large pictures wrongly.
        bool copy = false;
        SDL_Rect source{};
        Vec2 lowerLeft{}, upperRight{}; // design points, y up
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
        // How the texture is blended when this batch draws it, and when it rests: an opaque
        // picture drawn at full opacity is not blended, since blending would not change a
        // pixel.
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_BlendMode restingBlend = SDL_BLENDMODE_BLEND;
    };
    // A texture's colour and alpha mods and blend mode.
    struct Look {
        SDL_Color mod{255, 255, 255, 255};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        friend bool operator==(const Look& a, const Look& b) {
            return a.mod.r == b.mod.r && a.mod.g == b.mod.g && a.mod.b == b.mod.b &&
                   a.mod.a == b.mod.a && a.blend == b.blend;
        }
    };
    // A texture a replay has moved away from its resting look.
    struct ChangedLook {
        SDL_Texture* texture;
        Look resting;
        Look now;
    };
    // Whether the quad is an upright, unturned rectangle of the picture; fills the copy.
    static bool asCopy(const Quad& corners, const Quad& uvPixels, Color4B color, Batch& copy);
    void addQuad(const TexturePtr& texture, const Quad& corners, const Quad& uv, Color4B color,
                 bool opaquePicture = false);
    void drawTextOutline(const TextStyle& style, const std::string& text, const Quad& corners,
                         std::uint8_t opacity);
    void replay(int outputWidth, int outputHeight, Fit fit);
    // Gives the batch's texture the look the batch draws it with, calling SDL only for what
    // differs from the look it has.
    void applyLook(const Batch& batch);
    // Puts every texture the replay changed back to its resting look, so a texture destroyed
    // after the frame leaves no stale record behind.
    void restoreLooks();

    SurfacePtr mOffscreen;
    RendererPtr mRenderer;
    std::shared_ptr<SdlFontCache> mFonts;
    std::unique_ptr<SdlTextureStore> mTextures;
    std::unique_ptr<SdlTextCache> mTexts;
    Size mDesignSize;
    Fit mFit = Fit::Exact;
    Color4B mBarColor = {0, 0, 0, 255};
    std::vector<Batch> mFrame;
    std::vector<SDL_Vertex> mScratch;
    std::vector<ChangedLook> mChangedLooks; // few: the textures drawn tinted or see-through
};

} // namespace eng
