#include "engine/sdl/SdlRenderBackend.h"

#include "engine/sdl/ScreenshotFiles.h"
#include "engine/sdl/WindowRenderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

SDL_Color toSdl(Color4B color) {
    return {color.r, color.g, color.b, color.a};
}

// The tolerance is in the caller's units: design points for corners, picture pixels for uv in
// asCopy, but fractions of the picture in isTurnedOnAnUpright.
bool nearZero(float value) {
    return std::abs(value) < 1e-3f;
}

// An upright rectangle on screen showing its picture a quarter turned (or mirrored across
// a diagonal): its first edge runs along one axis on screen and along the other in the
// picture. Near enough counts: a quad a rounding error off upright lands on whole pixels
// as an upright one.
bool isTurnedOnAnUpright(const Quad& corners, const Quad& uv) {
    const Vec2 edge = corners[1] - corners[0];
    const Vec2 next = corners[2] - corners[1];
    const Vec2 uvEdge = uv[1] - uv[0];
    // For corners (0,0), (10,0), (10,20), (0,20), edge is (10,0) and next is (0,20), so alongX
    // holds; a uvEdge of (0,0.5) then means the picture is turned.
    const bool alongX = nearZero(edge.y) && nearZero(next.x);
    const bool alongY = nearZero(edge.x) && nearZero(next.y);
    return (alongX && nearZero(uvEdge.x)) || (alongY && nearZero(uvEdge.y));
}

// The whole pixels between two opposite corners (surface pixels), as a GPU fills them:
// those whose centre lies inside, a centre on the left or top edge included. A thousandth
// of a pixel either side of a centre is taken for rounding noise, so that a picture drawn
// one to one keeps its width. The software renderer truncates a rectangle's corner and its
// size each on its own instead, which leaves a pixel unfilled between two pictures that
// meet at a fraction of a pixel (the seams of a nine-slice).
SDL_FRect pixelRect(Vec2 corner, Vec2 opposite) {
    const auto edge = [](float position) {
        return std::ceil(position - 0.501f);
    };
    const float left = edge(std::min(corner.x, opposite.x));
    const float top = edge(std::min(corner.y, opposite.y));
    return {left, top, edge(std::max(corner.x, opposite.x)) - left,
            edge(std::max(corner.y, opposite.y)) - top};
}

} // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Window* window)
    : SdlRenderBackend(Token(), makeWindowRenderer(window), nullptr) {}

// mOffscreen is declared before mRenderer and so destroyed after it, because a software renderer
// draws into that surface without owning it.
SdlRenderBackend::SdlRenderBackend(Token, RendererPtr renderer, SurfacePtr target)
    : mOffscreen(std::move(target)), mRenderer(std::move(renderer)),
      mFonts(SdlFontCache::shared()) {
    if (mRenderer) {
        // Solid quads have no texture to bring a blend mode, so SDL blends them with the
        // renderer's own; without this their alpha would be ignored.
        SDL_SetRenderDrawBlendMode(mRenderer.get(), SDL_BLENDMODE_BLEND);
        mTextures = std::make_unique<SdlTextureStore>(mRenderer.get());
        mTexts = std::make_unique<SdlTextCache>(mRenderer.get(), mFonts);
    }
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(int width, int height) {
    SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) {
        return nullptr;
    }
    RendererPtr renderer(SDL_CreateSoftwareRenderer(target.get()));
    if (!renderer) {
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(Token(), std::move(renderer), std::move(target));
}

// Textures held by the recorded frame and the caches go before the renderer they belong to.
SdlRenderBackend::~SdlRenderBackend() {
    // Batches hold their own references to textures, so emptying the caches alone would not
    // release them. SDL_DestroyRenderer frees the renderer's textures too, and letting go of one
    // afterwards would touch freed memory.
    mFrame.clear();
    mTexts.reset();
    mTextures.reset();
}

void SdlRenderBackend::releaseUnusedPictures() {
    if (mTextures) {
        mTextures->releaseUnused();
    }
}

bool SdlRenderBackend::holdsPicture(const std::string& key) const {
    return mTextures && mTextures->holds(key);
}

void SdlRenderBackend::beginFrame(Size designSize) {
    mDesignSize = designSize;
    mFrame.clear();
}

void SdlRenderBackend::drawTexture(const Texture2D& texture, const Quad& texCorners,
                                   const Quad& corners, Color4B tint) {
    if (!mTextures) {
        return;
    }
    const SdlPicture& picture = mTextures->pictureFor(texture);
    if (!picture.texture) {
        return;
    }
    const SDL_BlendMode resting = picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    Batch copy;
    if (asCopy(corners, texCorners, tint, copy)) {
        copy.texture = picture.texture;
        copy.restingBlend = resting;
        copy.blend = tint.a == 255 ? resting : SDL_BLENDMODE_BLEND;
        mFrame.push_back(std::move(copy));
        return;
    }
    Quad uv = texCorners;
    for (Vec2& corner : uv) {
        corner = {corner.x / static_cast<float>(picture.width),
                  corner.y / static_cast<float>(picture.height)};
    }
    addQuad(picture.texture, corners, uv, tint, picture.opaque);
}

// With no texture the uv values play no part, and addQuad takes its two-triangle path.
void SdlRenderBackend::drawSolid(const Quad& corners, Color4B color) {
    if (mRenderer) {
        addQuad(nullptr, corners, {}, color);
    }
}

void SdlRenderBackend::drawText(const TextStyle& style, const std::string& text,
                                const Quad& corners, Color4B tint) {
    if (!mTexts) {
        return;
    }
    if (style.outlineWidth > 0) {
        drawTextOutline(style, text, corners, tint.a);
    }
    TexturePtr texture = mTexts->textureFor(style, text);
    if (texture) {
        // Text pictures are laid out top line first, so the quad's lower-left corner takes
        // the picture's lower-left.
        addQuad(texture, corners, {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}, tint);
    }
}

void SdlRenderBackend::drawTextOutline(const TextStyle& style, const std::string& text,
                                       const Quad& corners, std::uint8_t opacity) {
    const int rim =
        std::max(1, static_cast<int>(std::lround(style.outlineWidth * kTextPixelsPerPoint)));
    TexturePtr outline = mTexts->textureFor(style, text, rim);
    int width = 0;
    int height = 0;
    if (!outline || SDL_QueryTexture(outline.get(), nullptr, nullptr, &width, &height) != 0 ||
        width <= 2 * rim || height <= 2 * rim) {
        return;
    }
    // The outline picture is the text's picture grown by the rim on every side: grow the
    // quad by the same share of its edges.
    const Vec2 across = (corners[1] - corners[0]) * (static_cast<float>(rim) / (width - 2 * rim));
    const Vec2 up = (corners[3] - corners[0]) * (static_cast<float>(rim) / (height - 2 * rim));
    const Quad grown = {corners[0] - across - up, corners[1] + across - up,
                        corners[2] + across + up, corners[3] - across + up};
    const Color3B c = style.outlineColor;
    addQuad(outline, grown, {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)},
            {c.r, c.g, c.b, opacity});
}

void SdlRenderBackend::endFrame() {
    present();
}

bool SdlRenderBackend::asCopy(const Quad& corners, const Quad& uv, Color4B color, Batch& copy) {
    const bool upright = nearZero(corners[1].y - corners[0].y) &&
                         nearZero(corners[2].x - corners[1].x) &&
                         nearZero(corners[3].y - corners[2].y);
    const bool unturned = nearZero(uv[1].y - uv[0].y) && nearZero(uv[2].x - uv[1].x);
    if (!upright || !unturned) {
        return false;
    }
    copy.lowerLeft = {std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[3].y)};
    copy.upperRight = {std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[3].y)};
    const float u0 = std::min(uv[0].x, uv[1].x);
    const float v0 = std::min(uv[0].y, uv[3].y);
    copy.source = {static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                   static_cast<int>(std::lround(std::abs(uv[1].x - uv[0].x))),
                   static_cast<int>(std::lround(std::abs(uv[3].y - uv[0].y)))};
    // Unmirrored, the picture's x runs with the screen's and its y (down) against it (up).
    int flip = SDL_FLIP_NONE;
    if ((corners[1].x - corners[0].x) * (uv[1].x - uv[0].x) < 0) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((corners[3].y - corners[0].y) * (uv[3].y - uv[0].y) > 0) {
        flip |= SDL_FLIP_VERTICAL;
    }
    copy.flip = static_cast<SDL_RendererFlip>(flip);
    copy.color = toSdl(color);
    copy.copy = true;
    return copy.source.w > 0 && copy.source.h > 0;
}

void SdlRenderBackend::addQuad(const TexturePtr& texture, const Quad& corners, const Quad& uv,
                               Color4B color, bool opaquePicture) {
    if (mFrame.empty() || mFrame.back().texture != texture || mFrame.back().copy) {
        Batch& added = mFrame.emplace_back();
        added.texture = texture;
        added.restingBlend = opaquePicture ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        added.blend = added.restingBlend;
    }
    Batch& batch = mFrame.back();
    if (color.a != 255) {
        batch.blend = SDL_BLENDMODE_BLEND;
    }
    const int first = static_cast<int>(batch.vertices.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        batch.vertices.push_back({{corners[i].x, corners[i].y}, toSdl(color), {uv[i].x, uv[i].y}});
    }
    if (!texture || !isTurnedOnAnUpright(corners, uv)) {
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            batch.indices.push_back(first + corner);
        }
        return;
    }
    // SDL's software renderer copies a pair of triangles that makes an upright rectangle as
    // one rectangle, which can mirror but not turn the picture; four triangles around the
    // centre are drawn as triangles.
    const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const Vec2 uvCentre = (uv[0] + uv[2]) * 0.5f;
    batch.vertices.push_back({{centre.x, centre.y}, toSdl(color), {uvCentre.x, uvCentre.y}});
    for (int corner = 0; corner < 4; ++corner) {
        for (int index : {first + corner, first + (corner + 1) % 4, first + 4}) {
            batch.indices.push_back(index);
        }
    }
}

void SdlRenderBackend::replay(int outputWidth, int outputHeight, Fit fit) {
    SDL_Renderer* renderer = mRenderer.get();
    const FitMapping mapping(
        mDesignSize, Size(static_cast<float>(outputWidth), static_cast<float>(outputHeight)), fit);
    const Rect picture = mapping.getPicture();
    const SDL_Rect pictureRect = {
        static_cast<int>(picture.getMinX()), static_cast<int>(picture.getMinY()),
        static_cast<int>(picture.size.width), static_cast<int>(picture.size.height)};
    // The design area's own ground is black, under whatever the scene leaves uncovered, as
    // with no bars; a picture that covers the whole output needs no second fill.
    const bool hasBars = pictureRect.x > 0 || pictureRect.y > 0 || pictureRect.w < outputWidth ||
                         pictureRect.h < outputHeight;
    const Color4B clear = hasBars ? mBarColor : Color4B{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
    if (hasBars) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &pictureRect);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    // Sprites reaching past the design area's edge (a mouse walking in) stop at the bars.
    SDL_RenderSetClipRect(renderer, &pictureRect);
    for (const Batch& batch : mFrame) {
        if (batch.texture) {
            applyLook(batch);
        }
        if (batch.copy) {
            const SDL_FRect target =
                pixelRect(mapping.toSurface(batch.lowerLeft), mapping.toSurface(batch.upperRight));
            SDL_RenderCopyExF(renderer, batch.texture.get(), &batch.source, &target, 0.0, nullptr,
                              batch.flip);
            continue;
        }
        mScratch = batch.vertices;
        for (SDL_Vertex& vertex : mScratch) {
            const Vec2 pixel = mapping.toSurface({vertex.position.x, vertex.position.y});
            vertex.position = {pixel.x, pixel.y};
        }
        SDL_RenderGeometry(renderer, batch.texture.get(), mScratch.data(),
                           static_cast<int>(mScratch.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
    }
    restoreLooks();
    SDL_RenderSetClipRect(renderer, nullptr);
}

namespace {

void setLook(SDL_Texture* texture, const SDL_Color& mod, SDL_BlendMode blend, const SDL_Color& had,
             SDL_BlendMode hadBlend) {
    if (mod.r != had.r || mod.g != had.g || mod.b != had.b) {
        SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    }
    if (mod.a != had.a) {
        SDL_SetTextureAlphaMod(texture, mod.a);
    }
    if (blend != hadBlend) {
        SDL_SetTextureBlendMode(texture, blend);
    }
}

} // namespace

void SdlRenderBackend::applyLook(const Batch& batch) {
    SDL_Texture* texture = batch.texture.get();
    // Triangles carry their tint in their corners, so their texture's mods stay white.
    const Look wanted = {batch.copy ? batch.color : SDL_Color{255, 255, 255, 255}, batch.blend};
    const auto changed =
        std::find_if(mChangedLooks.begin(), mChangedLooks.end(),
                     [texture](const ChangedLook& c) { return c.texture == texture; });
    const Look resting = {{255, 255, 255, 255}, batch.restingBlend};
    const Look has = changed == mChangedLooks.end() ? resting : changed->now;
    if (wanted == has) {
        return;
    }
    setLook(texture, wanted.mod, wanted.blend, has.mod, has.blend);
    if (changed == mChangedLooks.end()) {
        mChangedLooks.push_back({texture, resting, wanted});
    } else {
        changed->now = wanted;
    }
}

void SdlRenderBackend::restoreLooks() {
    for (const ChangedLook& changed : mChangedLooks) {
        setLook(changed.texture, changed.resting.mod, changed.resting.blend, changed.now.mod,
                changed.now.blend);
    }
    mChangedLooks.clear();
}

void SdlRenderBackend::present() {
    if (!mRenderer) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(mRenderer.get(), &width, &height);
    replay(width, height, mFit);
    SDL_RenderPresent(mRenderer.get());
}

bool SdlRenderBackend::saveScreenshot(const std::string& pngPath) {
    if (!mRenderer || !SDL_RenderTargetSupported(mRenderer.get())) {
        SDL_Log("Cannot save %s: the renderer cannot draw off screen", pngPath.c_str());
        return false;
    }
    TexturePtr target = makeTexturePtr(SDL_CreateTexture(mRenderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                         SDL_TEXTUREACCESS_TARGET, kScreenshotWidth,
                                                         kScreenshotHeight));
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, kScreenshotWidth, kScreenshotHeight, 32,
                                                      SDL_PIXELFORMAT_ARGB8888));
    if (!target || !picture || SDL_SetRenderTarget(mRenderer.get(), target.get()) != 0) {
        SDL_Log("Cannot save %s: %s", pngPath.c_str(), SDL_GetError());
        return false;
    }
    replay(kScreenshotWidth, kScreenshotHeight, Fit::Exact);
    const bool read = SDL_RenderReadPixels(mRenderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           picture->pixels, picture->pitch) == 0;
    SDL_SetRenderTarget(mRenderer.get(), nullptr);
    if (!read) {
        SDL_Log("Cannot save %s: %s", pngPath.c_str(), SDL_GetError());
        return false;
    }
    return writePngFile(picture.get(), pngPath);
}

} // namespace eng
