// The cost of the engine's drawing on the desktop renderer: one frame of a busy screen (a
// full-screen background, 60 pictures, some turning every frame and some mirrored, and 10
// labels) drawn through the scene graph and Director::drawScene into an off-screen
// SdlRenderBackend, against a plain SDL loop that draws the same quads itself with
// SDL_RenderGeometry on the same kind of software renderer. The engine's frame should stay
// within 1.2 times the plain loop's.
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextMeasurer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Draws the same screen in two ways, so that the engine's overhead shows as the ratio of two
// timings. busyScreen supplies the layout and encodeAllPictures the pictures for both;
// buildEngineScreen turns them into sprites and labels, PlainScreen into SDL textures and quads.
// BM_EngineFrame drives the director's mainLoop, which draws through OffscreenView, while
// BM_PlainSdlFrame calls PlainScreen::frame on a software renderer. Both run one frame before the
// timed loop. A change to size, colour, spin or font on one side needs its match on the other, or
// the ratio stops meaning anything.
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr double kFrameSeconds = 1.0 / 60.0;

// The size is in pixels and also the size drawn, as both sides show one pixel per design point.
struct Picture {
    int width, height;
    Uint8 r, g, b;
};

// The background, then four kinds of piece.
const Picture kPictures[] = {{kWidth, kHeight, 90, 60, 30},
                             {64, 64, 240, 200, 40},
                             {48, 48, 130, 130, 130},
                             {80, 56, 170, 120, 70},
                             {32, 32, 120, 220, 255}};

// picture is an index into kPictures and into the texture lists built from it, so these must keep
// the same order.
struct Piece {
    int picture;
    float x, y;     // centre, design points (y up)
    float rotation; // degrees, clockwise
    float spin;     // degrees per second
    bool mirrored;
};

struct Caption {
    std::string text;
    float x, y;
};

// Pieces are drawn in list order, with the captions after them.
struct Screen {
    std::vector<Piece> pieces;
    std::vector<Caption> captions;
};

Screen busyScreen() {
    Screen screen;
    // The background comes first so that the other pieces land on top of it.
    screen.pieces.push_back({0, kWidth / 2.0f, kHeight / 2.0f, 0, 0, false});
    for (int i = 0; i < 60; ++i) {
        // Multiplying and taking the remainder scatters the pieces without a random generator, so
        // each run gets the same screen. Piece 10 has 1490 % 840 = 650 and 830 % 540 = 290, which
        // puts it at (710, 330).
        const float x = 60.0f + static_cast<float>((i * 149) % 840);
        const float y = 40.0f + static_cast<float>((i * 83) % 540);
        // One piece in four spins, each at its own speed: piece 8 turns 53 degrees per second.
        // Some others, such as piece 6 at 36 degrees, are tilted but still.
        const float spin = i % 4 == 0 ? 45.0f + static_cast<float>(i) : 0.0f;
        const float rotation = i % 5 == 1 ? 30.0f + static_cast<float>(i) : 0.0f;
        // Adding 1 skips the background at index 0, so the pieces cycle through kinds 1 to 4.
        screen.pieces.push_back({1 + i % 4, x, y, rotation, spin, i % 3 == 0});
    }
    for (int i = 0; i < 10; ++i) {
        // Two rows of five, as i / 5 is a whole-number division: caption 7 reads "Gold 1959" and
        // sits at (460, 50).
        screen.captions.push_back({"Gold " + std::to_string(1000 + i * 137),
                                   100.0f + static_cast<float>(i % 5) * 180.0f,
                                   590.0f - static_cast<float>(i / 5) * 540.0f});
    }
    return screen;
}

// Takes the first candidate that is a regular file, and gives an empty path when there is none.
// Both benchmarks call it, so they draw their text in the same font.
std::string findFont() {
    for (const char* candidate :
         {NR_BENCH_FONT, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    return {};
}

constexpr float kFontSize = 28;

// A picture as PNG bytes: a flat colour with a lighter frame, opaque for the background
// and with see-through corners for the pieces.
std::vector<unsigned char> encodePicture(const Picture& picture, bool background) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const bool frame = x < 4 || y < 4 || x >= picture.width - 4 || y >= picture.height - 4;
            const bool corner = !background && (x < 8 || x >= picture.width - 8) &&
                                (y < 8 || y >= picture.height - 8);
            // The lift is capped at 255 where it is added, because a Uint8 would wrap: 240 + 60 is
            // 300, which would come out as 44.
            const Uint8 lift = frame ? 60 : 0;
            // pitch is the row length in bytes and may include padding, so it is divided by the 4
            // bytes of a pixel rather than replaced by the width.
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
                SDL_MapRGBA(surface->format, static_cast<Uint8>(std::min(255, picture.r + lift)),
                            static_cast<Uint8>(std::min(255, picture.g + lift)),
                            static_cast<Uint8>(std::min(255, picture.b + lift)), corner ? 0 : 255);
        }
    }
    // The memory stream cannot grow, so the buffer is sized for the largest picture uncompressed,
    // 960 * 640 * 4 bytes, plus 4096 for the format's own data.
    std::vector<unsigned char> bytes(4u * static_cast<std::size_t>(kWidth * kHeight) + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 leaves the stream open, because its position, read next, is the length of the PNG.
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

std::vector<std::vector<unsigned char>> encodeAllPictures() {
    std::vector<std::vector<unsigned char>> pngs;
    for (std::size_t i = 0; i < std::size(kPictures); ++i) {
        pngs.push_back(encodePicture(kPictures[i], i == 0));
    }
    return pngs;
}

// A surface whose drawing goes to the off-screen backend, so mainLoop draws every frame.
class OffscreenView : public eng::GLView {
public:
    // The view keeps a reference and does not own the backend, which therefore has to outlive it.
    explicit OffscreenView(eng::RenderBackend& backend)
        : GLView("bench", eng::Rect(0, 0, kWidth, kHeight), 1.0f), mBackend(backend) {}
    eng::RenderBackend* getRenderBackend() override { return &mBackend; }

private:
    eng::RenderBackend& mBackend;
};

void buildEngineScreen(eng::Scene* scene, const Screen& screen,
                       const std::vector<std::vector<unsigned char>>& pngs,
                       const std::string& font) {
    std::vector<eng::Texture2D*> textures;
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        // Each picture gets a key of its own, so the texture cache keeps them apart.
        textures.push_back(
            eng::TextureCache::getInstance().addImageData("bench:" + std::to_string(i), pngs[i]));
    }
    for (const Piece& piece : screen.pieces) {
        eng::Sprite* sprite =
            eng::Sprite::createWithTexture(textures[static_cast<std::size_t>(piece.picture)]);
        sprite->setPosition(piece.x, piece.y);
        sprite->setRotation(piece.rotation);
        // A negative scale mirrors the sprite; PlainScreen::draw gets the same picture by flipping
        // u.
        sprite->setScaleX(piece.mirrored ? -1.0f : 1.0f);
        if (piece.spin != 0) {
            // The interval of 0 runs the timer every frame. The callback holds a bare pointer to
            // the sprite, which works because the timer is scheduled on that same sprite.
            sprite->schedule(
                [sprite, spin = piece.spin](float dt) {
                    sprite->setRotation(sprite->getRotation() + spin * dt);
                },
                0, "spin");
        }
        scene->addChild(sprite);
    }
    for (const Caption& caption : screen.captions) {
        eng::Label* label = eng::Label::createWithTTF(caption.text, font, kFontSize);
        // The same colour that PlainScreen::frame gives its captions.
        label->setTextColor({255, 240, 160, 255});
        label->setPosition(caption.x, caption.y);
        scene->addChild(label);
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const std::string font = findFont();
    eng::Director::resetInstance();
    eng::Director& director = eng::Director::getInstance();
    // At a factor of 1 a texture pixel covers one design point, matching the sizes the plain loop
    // draws.
    director.setContentScaleFactor(1.0f);
    eng::Label::setTextMeasurer(std::make_shared<eng::SdlTextMeasurer>());
    std::unique_ptr<eng::SdlRenderBackend> backend =
        eng::SdlRenderBackend::createOffscreen(kWidth, kHeight);
    director.setOpenGLView(eng::makeAutoreleased<OffscreenView>(*backend));
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    buildEngineScreen(scene, busyScreen(), encodeAllPictures(), font);
    director.mainLoop(kFrameSeconds); // pictures and text become textures here
    for (auto _ : state) {
        director.mainLoop(kFrameSeconds);
    }
    state.SetItemsProcessed(state.iterations());
    // The teardown order matters: the scene goes first, then the objects waiting in the
    // autorelease pool, then the textures they used. The backend is still alive during all of it,
    // as it is destroyed when the function returns.
    eng::Director::resetInstance();
    eng::AutoreleasePool::getInstance().drain();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::Label::setTextMeasurer(nullptr);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// What a hand-written SDL game would do for the same screen: its own textures, its own
// turning, one SDL_RenderGeometry call per quad.
class PlainScreen {
public:
    PlainScreen(SDL_Renderer* renderer, const Screen& screen, const std::string& font)
        : mRenderer(renderer), mPieces(screen.pieces) {
        for (const std::vector<unsigned char>& png : encodeAllPictures()) {
            SDL_Surface* surface =
                IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
            mTextures.push_back(SDL_CreateTextureFromSurface(renderer, surface));
            SDL_SetTextureBlendMode(mTextures.back(), SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
        TTF_Init();
        TTF_Font* ttf = TTF_OpenFont(font.c_str(), static_cast<int>(kFontSize));
        for (const Caption& caption : screen.captions) {
            // Rendered in white, so that the vertex colour given in frame() decides the final
            // tint.
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended(ttf, caption.text.c_str(), {255, 255, 255, 255});
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            // The size is taken from the surface here, before it is freed, because draw() needs it
            // for each frame.
            mCaptions.push_back({texture, caption.x, caption.y, static_cast<float>(surface->w),
                                 static_cast<float>(surface->h)});
            SDL_FreeSurface(surface);
        }
        TTF_CloseFont(ttf);
    }
    // Must run while the renderer still exists, since the textures belong to it.
    ~PlainScreen() {
        for (SDL_Texture* texture : mTextures) {
            SDL_DestroyTexture(texture);
        }
        for (const Text& text : mCaptions) {
            SDL_DestroyTexture(text.texture);
        }
        TTF_Quit();
    }
    // A copy would destroy the same textures a second time.
    PlainScreen(const PlainScreen&) = delete;
    PlainScreen& operator=(const PlainScreen&) = delete;

    void frame(float dt) {
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(mRenderer);
        for (Piece& piece : mPieces) {
            // The angle builds up in this object's own copy of the pieces: at 45 degrees per
            // second and 1/60 s, each frame adds 0.75 degrees.
            piece.rotation += piece.spin * dt;
            const Picture& picture = kPictures[piece.picture];
            // White leaves the texture's colours unchanged.
            draw(mTextures[static_cast<std::size_t>(piece.picture)], piece.x, piece.y,
                 static_cast<float>(picture.width), static_cast<float>(picture.height),
                 piece.rotation, piece.mirrored, {255, 255, 255, 255});
        }
        for (const Text& text : mCaptions) {
            draw(text.texture, text.x, text.y, text.width, text.height, 0, false,
                 {255, 240, 160, 255});
        }
        SDL_RenderPresent(mRenderer);
    }

private:
    struct Text {
        SDL_Texture* texture;
        float x, y, width, height;
    };

    // A quad centred on (x, y) in design points (y up), turned clockwise by `degrees`.
    void draw(SDL_Texture* texture, float x, float y, float width, float height, float degrees,
              bool mirrored, SDL_Color color) {
        const double radians = static_cast<double>(degrees) * std::numbers::pi / 180.0;
        const auto c = static_cast<float>(std::cos(radians));
        const auto s = static_cast<float>(std::sin(radians));
        // The corners run bottom left, bottom right, top right, top left with y up. v is 1 at the
        // bottom because the texture's first row is its top.
        const float cornerX[] = {-width / 2, width / 2, width / 2, -width / 2};
        const float cornerY[] = {-height / 2, -height / 2, height / 2, height / 2};
        const float u[] = {0, 1, 1, 0};
        const float v[] = {1, 1, 0, 0};
        SDL_Vertex vertices[4];
        for (int i = 0; i < 4; ++i) {
            // At 90 degrees c is 0 and s is 1, so a corner 10 to the right of the centre moves to
            // 10 below it: a clockwise turn with y up.
            const float px = x + cornerX[i] * c + cornerY[i] * s;
            const float py = y - cornerX[i] * s + cornerY[i] * c;
            // SDL counts y downwards, so the height is flipped here: 590 up becomes 50 down.
            vertices[i] = {
                {px, static_cast<float>(kHeight) - py}, color, {mirrored ? 1 - u[i] : u[i], v[i]}};
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        static const int kIndices[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(mRenderer, texture, vertices, 4, kIndices, 6);
    }

    SDL_Renderer* mRenderer;
    std::vector<Piece> mPieces;
    std::vector<SDL_Texture*> mTextures;
    std::vector<Text> mCaptions;
};

void BM_PlainSdlFrame(benchmark::State& state) {
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    {
        // The inner block destroys the screen and its textures before the renderer is destroyed
        // below.
        PlainScreen screen(renderer, busyScreen(), findFont());
        screen.frame(static_cast<float>(kFrameSeconds));
        for (auto _ : state) {
            screen.frame(static_cast<float>(kFrameSeconds));
        }
    }
    state.SetItemsProcessed(state.iterations());
    // The renderer goes before the surface it draws into.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMicrosecond);

} // namespace
