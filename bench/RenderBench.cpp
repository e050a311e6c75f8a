// The cost of the engine's drawing on the desktop renderer, on one frame of the real play
// scene: the busiest level with the claw out. The frame is recorded once and then drawn in
// three ways, each followed by SDL_RenderPresent:
//   BM_Engine      Director::drawScene: the scene graph walk, the render queue and
//                  SdlRenderBackend, as the window draws every frame;
//   BM_EngineCalls the SDL calls SdlRenderBackend made for that frame, replayed from a list
//                  (the calls are caught at link time, see the CMake target);
//   BM_HandWritten the same pictures and texts as a hand-written SDL game would draw them:
//                  its own textures loaded once and held, SDL's default blending (none for a
//                  picture without an alpha channel), one copy per upright picture, the tint
//                  set only on the pieces that have one.
// BM_Engine / BM_EngineCalls is the engine's own overhead; BM_EngineCalls / BM_HandWritten
// the cost of the calls it chooses.
//
//   nr_bench_render [--renderer=offscreen|software|opengl] [--screenshot=FILE]
//                   [benchmark options]
// offscreen (the default) draws on SDL's software renderer into a 960 × 640 picture in
// memory and needs no display; software and opengl open a 960 × 640 window (SDL's video
// driver from SDL_VIDEODRIVER, so under Xvfb: SDL_VIDEODRIVER=x11) with that SDL render
// driver and no vsync. --screenshot saves the engine's frame on that renderer as a PNG at
// the end (to compare renderers, or builds).
#include "BusiestLevel.h"
#include "app/GameApp.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/Texture2D.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "gameplay/GameScene.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "levels/LevelLayouts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The SDL calls the engine's backend makes while drawing. The bench links with
// --wrap=SDL_... for each, so the engine's calls come here; `__real_` is SDL itself.
extern "C" {
// These are declared by hand with C linkage, so the linker matches them by name alone: a signature
// that differs from SDL's would link and then pass wrong arguments. A newly wrapped call needs its
// declaration here, a Kind, a wrapper, a case in replay and its --wrap link option.
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
void __real_SDL_RenderPresent(SDL_Renderer*);
int __real_SDL_GetRendererOutputSize(SDL_Renderer*, int*, int*);
int __real_SDL_QueryTexture(SDL_Texture*, Uint32*, int*, int*, int*);
}

namespace {

// Both the size of the output asked for and the size of the design space: Mapping flips y with
// kHeight and the scale is the real output over these two.
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr float kDt = 1.0f / 60.0f;

// One SDL call as the engine made it. Pointer arguments are kept by value.
struct SdlCall {
    // One value for each wrapped function; replay switches over them to find the call to make.
    enum class Kind {
        DrawColor,
        DrawBlendMode,
        Clear,
        FillRect,
        ClipRect,
        ColorMod,
        AlphaMod,
        TextureBlendMode,
        CopyEx,
        Geometry,
        Present,
        OutputSize,
        QueryTexture,
    };
    Kind kind;
    SDL_Renderer* renderer = nullptr;
    // Borrowed from the engine, like the renderer. A recorded call can be replayed only while the
    // backend that owns them is alive.
    SDL_Texture* texture = nullptr;
    // ColorMod uses the first three parts, AlphaMod only the alpha, DrawColor all four.
    SDL_Color color{};
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    bool hasRect = false; // false: a null rectangle (the whole target, or no clip)
    SDL_Rect rect{};
    SDL_FRect target{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices{};
    std::vector<int> indices{};
};

// True only during the one frame that PlayFrame::record keeps. At other times the wrappers cost
// the engine one test per call and pass straight on.
bool gRecording = false;
std::vector<SdlCall> gCalls;

// The reference points into gCalls and lasts until the next call is recorded, when the vector may
// move; the wrappers fill it in at once.
SdlCall& record(SdlCall::Kind kind) {
    return gCalls.emplace_back(SdlCall{.kind = kind});
}

// Null and an empty rectangle mean different things to SDL, so null is kept as a flag, and replay
// turns the flag back into a null pointer.
void keepRect(SdlCall& call, const SDL_Rect* rect) {
    call.hasRect = rect != nullptr;
    if (rect) {
        call.rect = *rect;
    }
}

} // namespace

extern "C" {

// The pattern of all the wrappers: note the call if recording, then forward the arguments
// unchanged and hand back SDL's own result. The engine therefore draws and reacts to errors as it
// would without the recording.
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (gRecording) {
        SdlCall& call = record(SdlCall::Kind::DrawColor);
        call.renderer = renderer;
        call.color = {r, g, b, a};
    }
    return __real_SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    if (gRecording) {
        SdlCall& call = record(SdlCall::Kind::DrawBlendMode);
        call.renderer = renderer;
        call.blendMode = mode;
    }
    return __real_SDL_SetRenderDrawBlendMode(renderer, mode);
}

int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
    if (gRecording) {
        record(SdlCall::Kind::Clear).renderer = renderer;
    }
    return __real_SDL_RenderClear(renderer);
}

int __wrap_SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (gRecording) {
        SdlCall& call = record(SdlCall::Kind::FillRect);
        call.renderer = renderer;
        keepRect(call, rect);
    }
    return __real_SDL_RenderFillRect(renderer, rect);
}

int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    if (gRecording) {
        SdlCall& call = record(SdlCall::Kind::ClipRect);
        call.renderer = renderer;
        keepRect(call, rect);
    }
    return __real_SDL_RenderSetClipRect(renderer, rect);
}

int __wrap_SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    if (gRecording) {
        SdlCall& call = record(SdlCall::Kind::ColorMod);
        call.texture = texture;
        // The 255 is a filler: SDL's colour modulation has no alpha, and replay does not read it
        // for this kind.
        call.color = {r, g, b, 255};
    }
    return __real_SDL_SetTextureColorMod(texture, r, g, b);
}

int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
    if (gRecording) {
        SdlCall& call = record(SdlCall::Kind::AlphaMod);
        call.texture = texture;
        call.color.a = alpha;
    }
    return __real_SDL_SetTextureAlphaMod(texture, alpha);
}

int __wrap_SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
    if (gRecording) {
        SdlCall& call = record(SdlCall::Kind::TextureBlendMode);
        call.texture = texture;
        call.blendMode = mode;
    }
    return __real_SDL_SetTextureBlendMode(texture, mode);
}

// The angle and centre reach SDL but are not recorded, and replay passes 0 and null. Should the
// engine begin to copy turned pictures, SdlCall and replay need both fields, or the replayed frame
// would no longer match.
int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                             const SDL_FRect* target, double angle, const SDL_FPoint* centre,
                             SDL_RendererFlip flip) {
    if (gRecording) {
        // The engine copies upright pictures only: no angle, no centre, always a target.
        SdlCall& call = record(SdlCall::Kind::CopyEx);
        call.renderer = renderer;
        call.texture = texture;
        keepRect(call, source);
        call.target = *target;
        call.flip = flip;
    }
    return __real_SDL_RenderCopyExF(renderer, texture, source, target, angle, centre, flip);
}

int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture,
                              const SDL_Vertex* vertices, int vertexCount, const int* indices,
                              int indexCount) {
    if (gRecording) {
        SdlCall& call = record(SdlCall::Kind::Geometry);
        call.renderer = renderer;
        call.texture = texture;
        // Deep copies, since the caller's arrays need only last until this call returns, while the
        // replay happens many times later.
        call.vertices.assign(vertices, vertices + vertexCount);
        call.indices.assign(indices, indices + indexCount);
    }
    return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}

void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    if (gRecording) {
        // The present is part of the list, so a replayed frame ends the same way as the engine's
        // and the two times can be compared.
        record(SdlCall::Kind::Present).renderer = renderer;
    }
    __real_SDL_RenderPresent(renderer);
}

int __wrap_SDL_GetRendererOutputSize(SDL_Renderer* renderer, int* width, int* height) {
    if (gRecording) {
        // Queries draw nothing but are kept for their cost; the answers are not stored, as replay
        // asks again.
        record(SdlCall::Kind::OutputSize).renderer = renderer;
    }
    return __real_SDL_GetRendererOutputSize(renderer, width, height);
}

int __wrap_SDL_QueryTexture(SDL_Texture* texture, Uint32* format, int* access, int* width,
                            int* height) {
    if (gRecording) {
        record(SdlCall::Kind::QueryTexture).texture = texture;
    }
    return __real_SDL_QueryTexture(texture, format, access, width, height);
}

} // extern "C"

namespace {

// Makes one recorded call again through the `__real_` names, which skips the wrappers: nothing is
// recorded, so gCalls cannot grow while drawEngineCalls walks it, and the wrappers' test is not in
// the measured time.
void replay(const SdlCall& call) {
    using Kind = SdlCall::Kind;
    // Points into the call itself, which outlives the SDL call below; null when the engine passed
    // null.
    const SDL_Rect* rect = call.hasRect ? &call.rect : nullptr;
    switch (call.kind) {
    case Kind::DrawColor:
        __real_SDL_SetRenderDrawColor(call.renderer, call.color.r, call.color.g, call.color.b,
                                      call.color.a);
        break;
    case Kind::DrawBlendMode:
        __real_SDL_SetRenderDrawBlendMode(call.renderer, call.blendMode);
        break;
    case Kind::Clear:
        __real_SDL_RenderClear(call.renderer);
        break;
    case Kind::FillRect:
        __real_SDL_RenderFillRect(call.renderer, rect);
        break;
    case Kind::ClipRect:
        __real_SDL_RenderSetClipRect(call.renderer, rect);
        break;
    case Kind::ColorMod:
        __real_SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
        break;
    case Kind::AlphaMod:
        __real_SDL_SetTextureAlphaMod(call.texture, call.color.a);
        break;
    case Kind::TextureBlendMode:
        __real_SDL_SetTextureBlendMode(call.texture, call.blendMode);
        break;
    case Kind::CopyEx:
        __real_SDL_RenderCopyExF(call.renderer, call.texture, rect, &call.target, 0.0, nullptr,
                                 call.flip);
        break;
    case Kind::Geometry:
        __real_SDL_RenderGeometry(call.renderer, call.texture, call.vertices.data(),
                                  static_cast<int>(call.vertices.size()), call.indices.data(),
                                  static_cast<int>(call.indices.size()));
        break;
    case Kind::Present:
        __real_SDL_RenderPresent(call.renderer);
        break;
    case Kind::OutputSize: {
        // The size is thrown away; these two exist because the query needs somewhere to write.
        int width = 0;
        int height = 0;
        __real_SDL_GetRendererOutputSize(call.renderer, &width, &height);
        break;
    }
    case Kind::QueryTexture: {
        int width = 0;
        int height = 0;
        // SDL accepts null for answers that are not wanted, here the format and the access.
        __real_SDL_QueryTexture(call.texture, nullptr, nullptr, &width, &height);
        break;
    }
    }
}

// One draw call of the frame, as the engine's render queue hands it to its backend.
struct DrawCommand {
    enum class Kind { Picture, Solid, Text };
    Kind kind;
    // Holds a reference, so the texture stays alive as long as the command, even if the scene lets
    // go of it.
    eng::RefPtr<eng::Texture2D> texture{};
    // In pixels of the picture, not 0 to 1; addPicture rounds them to a source rectangle or
    // divides them by the picture's size.
    eng::Quad texCorners{};
    eng::Quad corners{};
    // For a Solid this is the fill colour itself.
    eng::Color4B tint{};
    eng::TextStyle style{};
    std::string text{};
};

// Takes the place of the SDL backend for one drawScene and lists what it is told to draw.
// HandWrittenFrame is built from that list, so both ways of drawing start from the same pictures,
// texts and order.
class RecordingBackend final : public eng::RenderBackend {
public:
    // Keeps one frame: a second drawScene replaces the list.
    void beginFrame(eng::Size) override { mCommands.clear(); }
    void drawTexture(const eng::Texture2D& texture, const eng::Quad& texCorners,
                     const eng::Quad& corners, eng::Color4B tint) override {
        // The engine hands over a const texture, but holding it changes its reference count, hence
        // the const_cast to build the RefPtr.
        mCommands.push_back(
            {.kind = DrawCommand::Kind::Picture,
             .texture = eng::RefPtr<eng::Texture2D>(const_cast<eng::Texture2D*>(&texture)),
             .texCorners = texCorners,
             .corners = corners,
             .tint = tint});
    }
    void drawSolid(const eng::Quad& corners, eng::Color4B color) override {
        mCommands.push_back({.kind = DrawCommand::Kind::Solid, .corners = corners, .tint = color});
    }
    void drawText(const eng::TextStyle& style, const std::string& text, const eng::Quad& corners,
                  eng::Color4B tint) override {
        mCommands.push_back({.kind = DrawCommand::Kind::Text,
                             .corners = corners,
                             .tint = tint,
                             .style = style,
                             .text = text});
    }
    void endFrame() override {}
    const std::vector<DrawCommand>& commands() const { return mCommands; }

private:
    std::vector<DrawCommand> mCommands;
};

// Corners run round the quad, so neighbours must share y, x, y, x in turn: (0,0), (10,0), (10,5),
// (0,5) passes, mirrored or not. The test is exact, so the slightest turn fails, and so does a
// quarter turn, where corners 0 and 1 share x instead. Such quads are drawn as triangles.
bool isUpright(const eng::Quad& q) {
    return q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
}

// Design points (y up) to the output's pixels, stretched over the whole output.
struct Mapping {
    // Output pixels per design point. On a 1920 × 1280 output both are 2, and the point (100, 600)
    // becomes (200, 80): 100 * 2 across and (640 - 600) * 2 down.
    float sx, sy;
    SDL_FPoint operator()(eng::Vec2 p) const {
        return {p.x * sx, (static_cast<float>(kHeight) - p.y) * sy};
    }
};

// Two opposite corners are enough for an upright quad. A mirrored one, or the turned-over y axis,
// can put them in either order, so the minimum and the absolute differences keep the size from
// being negative.
SDL_FRect pixelBox(const eng::Quad& q, Mapping map) {
    const SDL_FPoint a = map(q[0]);
    const SDL_FPoint c = map(q[2]);
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

// The frame drawn the way a game written straight on SDL would: everything it needs worked
// out when the level is built, so each frame is only the SDL calls.
class HandWrittenFrame {
public:
    // Turns each command into a Piece in the order given, which is the painting order: later
    // pieces cover earlier ones. The renderer is borrowed and must outlive this object, since the
    // textures made here belong to it.
    HandWrittenFrame(SDL_Renderer* renderer, const std::vector<DrawCommand>& commands)
        : mRenderer(renderer), mTexts(renderer, eng::SdlFontCache::shared()) {
        int width = 0;
        int height = 0;
        __real_SDL_GetRendererOutputSize(renderer, &width, &height);
        const Mapping map{static_cast<float>(width) / kWidth, static_cast<float>(height) / kHeight};
        for (const DrawCommand& command : commands) {
            switch (command.kind) {
            case DrawCommand::Kind::Picture:
                addPicture(command, map);
                break;
            case DrawCommand::Kind::Solid:
                addSolid(command, map);
                break;
            case DrawCommand::Kind::Text:
                addText(command, map);
                break;
            }
        }
    }
    // The pictures are raw SDL textures owned by the map, so they are freed by hand; the texts are
    // released by mHeldTexts and mTexts. This must happen while the renderer still exists, because
    // SDL destroys a renderer's textures along with it.
    ~HandWrittenFrame() {
        for (auto& [key, texture] : mPictures) {
            SDL_DestroyTexture(texture);
        }
    }
    // A copy would hold the same raw textures and destroy them a second time.
    HandWrittenFrame(const HandWrittenFrame&) = delete;
    HandWrittenFrame& operator=(const HandWrittenFrame&) = delete;

    void draw() const {
        __real_SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        __real_SDL_RenderClear(mRenderer);
        for (const Piece& piece : mPieces) {
            drawPiece(piece);
        }
        __real_SDL_RenderPresent(mRenderer);
    }

private:
    struct Piece {
        SDL_Texture* texture = nullptr; // null: a solid colour
        // True for upright pieces, drawn from target as a texture copy or a filled rectangle;
        // false for pieces drawn as two triangles from vertices. Texts are always of the second
        // sort.
        bool copy = false;
        SDL_Rect source{};
        SDL_FRect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        // Copies get it through the texture's colour and alpha modulation, filled rectangles
        // through the draw colour, and triangles from their vertices, where setVertices has
        // already put it.
        SDL_Color color{};
        std::vector<SDL_Vertex> vertices;
    };

    void drawPiece(const Piece& piece) const {
        if (!piece.copy) {
            // Two triangles that share the diagonal from corner 0 to corner 2 make up the quad.
            static const int kIndices[] = {0, 1, 2, 0, 2, 3};
            __real_SDL_RenderGeometry(mRenderer, piece.texture, piece.vertices.data(), 4, kIndices,
                                      6);
            return;
        }
        if (!piece.texture) {
            __real_SDL_SetRenderDrawColor(mRenderer, piece.color.r, piece.color.g, piece.color.b,
                                          piece.color.a);
            // Called by its plain name because this function is not among the wrapped ones.
            SDL_RenderFillRectF(mRenderer, &piece.target);
            return;
        }
        const SDL_Color c = piece.color;
        // Opaque white leaves a picture as it is, so such a piece saves the four modulation calls.
        const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
        if (tinted) {
            __real_SDL_SetTextureColorMod(piece.texture, c.r, c.g, c.b);
            __real_SDL_SetTextureAlphaMod(piece.texture, c.a);
        }
        __real_SDL_RenderCopyExF(mRenderer, piece.texture, &piece.source, &piece.target, 0.0,
                                 nullptr, piece.flip);
        // Modulation stays on the texture, and pieces with the same key share one. Without the
        // reset an untinted piece drawn after a red one would come out red too.
        if (tinted) {
            __real_SDL_SetTextureColorMod(piece.texture, 255, 255, 255);
            __real_SDL_SetTextureAlphaMod(piece.texture, 255);
        }
    }

    // Loads each picture once, using the texture's key as its file path. The map entry starts as
    // null and is filled through the reference, so sprites cut from the same sheet end up with the
    // same SDL texture.
    SDL_Texture* picture(const eng::Texture2D& texture) {
        SDL_Texture*& held = mPictures[texture.getKey()];
        if (!held) {
            SDL_Surface* surface = IMG_Load(texture.getKey().c_str());
            held = SDL_CreateTextureFromSurface(mRenderer, surface);
            SDL_SetTextureScaleMode(held, SDL_ScaleModeLinear);
            // The texture has its own copy of the pixels, so the surface is no longer needed.
            SDL_FreeSurface(surface);
        }
        return held;
    }

    void addPicture(const DrawCommand& command, Mapping map) {
        Piece piece;
        piece.texture = picture(*command.texture);
        const eng::Quad& uv = command.texCorners;
        piece.color = {command.tint.r, command.tint.g, command.tint.b, command.tint.a};
        // A plain copy needs the quad to be upright both on the screen and in the picture. A piece
        // stored turned in its sheet has corners 0 and 1 at different heights there, and goes to
        // the triangles instead.
        if (isUpright(command.corners) && uv[0].y == uv[1].y && uv[1].x == uv[2].x) {
            piece.copy = true;
            // SDL's source rectangle is in whole pixels. Rounding makes 31.9999 into 32, where a
            // bare cast would cut it to 31 and lose a column.
            piece.source = {static_cast<int>(std::lround(std::min(uv[0].x, uv[1].x))),
                            static_cast<int>(std::lround(std::min(uv[0].y, uv[3].y))),
                            static_cast<int>(std::lround(std::abs(uv[1].x - uv[0].x))),
                            static_cast<int>(std::lround(std::abs(uv[3].y - uv[0].y)))};
            piece.target = pixelBox(command.corners, map);
            const eng::Quad& q = command.corners;
            int flip = SDL_FLIP_NONE;
            // Both products compare directions. Running left to right on screen and in the picture
            // gives a positive one; a quad whose x goes from 100 to 50 while the picture's goes
            // from 0 to 50 gives -50 * 50, which is below 0, so it is mirrored.
            if ((q[1].x - q[0].x) * (uv[1].x - uv[0].x) < 0) {
                flip |= SDL_FLIP_HORIZONTAL;
            }
            // The sign is the other way round here because screen y points up and picture y points
            // down. An unflipped picture goes from 0 to 40 on screen and from 40 to 0 in the
            // picture, a product of -1600; a positive one means upside down.
            if ((q[3].y - q[0].y) * (uv[3].y - uv[0].y) > 0) {
                flip |= SDL_FLIP_VERTICAL;
            }
            // Or-ing enum values gives an int, and SDL's flag type has to be cast back.
            piece.flip = static_cast<SDL_RendererFlip>(flip);
        } else {
            const eng::Texture2D& texture = *command.texture;
            eng::Quad normalised = uv;
            // SDL_RenderGeometry takes texture coordinates from 0 to 1, so pixel 128 of a picture
            // 256 wide becomes 0.5.
            for (eng::Vec2& p : normalised) {
                p = {p.x / static_cast<float>(texture.getPixelsWide()),
                     p.y / static_cast<float>(texture.getPixelsHigh())};
            }
            setVertices(piece, command.corners, normalised, map);
        }
        mPieces.push_back(std::move(piece));
    }

    void addSolid(const DrawCommand& command, Mapping map) {
        Piece piece;
        piece.color = {command.tint.r, command.tint.g, command.tint.b, command.tint.a};
        // Both shapes are filled in below and this flag says which one drawPiece uses. The target
        // of a turned quad is not its true outline and is not read.
        piece.copy = isUpright(command.corners);
        piece.target = pixelBox(command.corners, map);
        // No texture is involved, so the texture coordinates are all zero.
        setVertices(piece, command.corners, {}, map);
        mPieces.push_back(std::move(piece));
    }

    // Texts stay in the engine's text pictures (white, tinted through their vertices), made
    // once here.
    void addText(const DrawCommand& command, Mapping map) {
        // Corner 0 lies on the text's bottom edge, as design y points up, while v = 0 is the top
        // row of the picture; so the corners start with v = 1 to keep the text the right way up.
        const eng::Quad flipped = {eng::Vec2(0, 1), eng::Vec2(1, 1), eng::Vec2(1, 0),
                                   eng::Vec2(0, 0)};
        eng::TexturePtr texture = mTexts.textureFor(command.style, command.text);
        // A null texture means there is nothing to draw for this text, so no piece is made.
        if (!texture) {
            return;
        }
        // The piece keeps only a raw pointer; this reference keeps the texture alive should the
        // cache let it go.
        mHeldTexts.push_back(texture);
        Piece piece;
        piece.texture = texture.get();
        piece.color = {command.tint.r, command.tint.g, command.tint.b, command.tint.a};
        setVertices(piece, command.corners, flipped, map);
        mPieces.push_back(std::move(piece));
    }

    // Appends one vertex per corner, so it may run once per piece, as drawPiece passes exactly
    // four. The colour is copied into the vertices here and must be set beforehand.
    static void setVertices(Piece& piece, const eng::Quad& corners, const eng::Quad& uv,
                            Mapping map) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            piece.vertices.push_back({map(corners[i]), piece.color, {uv[i].x, uv[i].y}});
        }
    }

    SDL_Renderer* mRenderer;
    eng::SdlTextCache mTexts;
    std::vector<eng::TexturePtr> mHeldTexts;
    std::map<std::string, SDL_Texture*> mPictures;
    std::vector<Piece> mPieces;
};

// The play scene of the busiest level, 20 frames after the claw was sent out, and a backend
// on the chosen renderer that the three benchmarks draw it with.
class PlayFrame {
public:
    // Prepares everything that is measured: first the renderer, then the scene, then the
    // recordings, which need both. It ends the program when there is no usable renderer, so a
    // built PlayFrame is always ready to draw.
    explicit PlayFrame(const std::string& renderer) {
        // SDL reads this hint when it creates a renderer, so it has to be set before the backend
        // is made; the same holds for the driver hint below.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (renderer == "offscreen") {
            mBackend = eng::SdlRenderBackend::createOffscreen(kWidth, kHeight);
        } else {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
            if (SDL_Init(SDL_INIT_VIDEO) != 0) {
                std::cerr << "nr_bench_render: no SDL video: " << SDL_GetError() << '\n';
                std::exit(1);
            }
            mWindow.reset(SDL_CreateWindow("nr_bench_render", SDL_WINDOWPOS_UNDEFINED,
                                           SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight,
                                           SDL_WINDOW_SHOWN));
            // A failed window leaves mBackend null, and the check below reports that together with
            // a backend that did not become ready.
            if (mWindow) {
                mBackend = std::make_unique<eng::SdlRenderBackend>(mWindow.get());
            }
        }
        if (!mBackend || !mBackend->isReady()) {
            std::cerr << "nr_bench_render: no " << renderer << " renderer: " << SDL_GetError()
                      << '\n';
            std::exit(1);
        }
        startLevel();
        record();
    }
    // The order matters: the hand-written textures belong to the backend's renderer, and the scene
    // is taken down while the backend still exists. The window goes last, as a member.
    ~PlayFrame() {
        mHandWritten.reset();
        GameScene::clearInstance();
        eng::Director::resetInstance();
        mBackend.reset();
    }
    PlayFrame(const PlayFrame&) = delete;
    PlayFrame& operator=(const PlayFrame&) = delete;

    // Draws without stepping the game, so the scene stands still and each iteration draws the same
    // frame.
    void drawWithEngine() { eng::Director::getInstance().drawScene(*mBackend); }
    void drawEngineCalls() const {
        for (const SdlCall& call : gCalls) {
            replay(call);
        }
    }
    void drawHandWritten() const { mHandWritten->draw(); }
    bool saveScreenshot(const std::string& path) { return mBackend->saveScreenshot(path); }
    std::size_t drawCommands() const { return mCommands; }
    std::size_t sdlCalls() const { return gCalls.size(); }

private:
    void startLevel() {
        eng::FileUtils::getInstance().setSearchRoot(NR_BENCH_ASSETS_DIR);
        eng::FileUtils::getInstance().setWritablePath(
            (std::filesystem::temp_directory_path() / "nr-bench").string());
        eng::AudioEngine::setInstance(std::make_unique<eng::RecordingAudio>());
        // Set before the app launches, so that the labels made from then on are measured with
        // SDL's text measurer.
        eng::Label::setTextMeasurer(std::make_shared<eng::SdlTextMeasurer>());
        // A fixed seed, so that random choices made while building the level repeat from run to
        // run.
        eng::Random::seed(1);
        mApp.applicationDidFinishLaunching();
        eng::Director& director = eng::Director::getInstance();
        GameScene::mIndexLevelGame = busiestLevel();
        GameScene::clearInstance();
        director.replaceScene(GameScene::createScene());
        // One frame lets the Director take up the new scene before running() is used below.
        director.mainLoop(kDt);
        // Rope and hook are turned to the same angle so that they stay in line, and a fixed one
        // makes each run send the claw the same way.
        GameScene::running()->getRope()->setRotation(3);
        GameScene::running()->getHook()->setRotation(3);
        // A tap: both halves are queued and handled within the frames below. Those 20 frames are a
        // third of a second, enough for the rope to be part of the picture.
        director.queueTouch(eng::TouchPhase::Began, {480, 300});
        director.queueTouch(eng::TouchPhase::Ended, {480, 300});
        for (int frame = 0; frame < 20; ++frame) {
            director.mainLoop(kDt);
        }
    }
    void record() {
        RecordingBackend commands;
        eng::Director::getInstance().drawScene(commands);
        mCommands = commands.commands().size();
        drawWithEngine(); // pictures and texts become textures here
        // The first drawing's calls passed by unrecorded. With the textures in place, the second
        // one gives the list of an ordinary frame, free of the uploads that happen once.
        gCalls.clear();
        gRecording = true;
        drawWithEngine();
        gRecording = false;
        // Comes last because it needs both results: the renderer found in gCalls and the list of
        // commands. The pieces keep their own data, so the local backend may go when this function
        // returns.
        mHandWritten = std::make_unique<HandWrittenFrame>(rendererOf(), commands.commands());
    }
    // The renderer is taken from the recorded calls, which ensures that all three ways draw on the
    // same one. Some calls, such as the texture modulations, carry no renderer and are passed
    // over.
    SDL_Renderer* rendererOf() const {
        for (const SdlCall& call : gCalls) {
            if (call.renderer) {
                return call.renderer;
            }
        }
        std::cerr << "nr_bench_render: the engine drew nothing\n";
        std::exit(1);
    }

    // Declared before the backend so that it is destroyed after it, since the backend draws into
    // this window.
    eng::WindowPtr mWindow;
    std::unique_ptr<eng::SdlRenderBackend> mBackend;
    GameApp mApp;
    std::size_t mCommands = 0;
    std::unique_ptr<HandWrittenFrame> mHandWritten;
};

// Benchmark functions receive only their State, so the frame reaches them through this pointer. It
// does not own the frame: main sets it before the run and clears it before the frame is destroyed.
PlayFrame* gFrame = nullptr;

void BM_Engine(benchmark::State& state) {
    for (auto _ : state) {
        gFrame->drawWithEngine();
    }
    // Set after the loop, outside the measured time, so the report shows how many draw commands
    // one frame holds.
    state.counters["draws"] = static_cast<double>(gFrame->drawCommands());
}

void BM_EngineCalls(benchmark::State& state) {
    for (auto _ : state) {
        gFrame->drawEngineCalls();
    }
    // Set beside "draws", this shows how many SDL calls the engine makes for one draw command.
    state.counters["sdl_calls"] = static_cast<double>(gFrame->sdlCalls());
}

void BM_HandWritten(benchmark::State& state) {
    for (auto _ : state) {
        gFrame->drawHandWritten();
    }
}

// Takes --NAME=VALUE out of the arguments; `otherwise` without it.
std::string takeOption(int& argc, char** argv, std::string_view name, std::string otherwise) {
    // The equals sign is part of the match, so "--renderer software" as two words is not taken. If
    // an option is given twice the last value wins.
    const std::string option = "--" + std::string(name) + "=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(option)) {
            otherwise = argument.substr(option.size());
        } else {
            // Arguments that stay move down over those taken out. kept never gets ahead of i, so
            // nothing unread is overwritten: with "--renderer=software --x", "--x" moves to place
            // 1 and argc becomes 2.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return otherwise;
}

} // namespace

int main(int argc, char** argv) {
    // The bench's own options come out first, as the benchmark library would report them as
    // unrecognised and end the program.
    const std::string renderer = takeOption(argc, argv, "renderer", "offscreen");
    const std::string screenshot = takeOption(argc, argv, "screenshot", "");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    {
        // The block destroys the frame, and with it the renderer and the window, before the
        // library shuts down.
        PlayFrame frame(renderer);
        gFrame = &frame;
        for (auto [name, function] :
             {std::pair{"BM_Engine", &BM_Engine}, std::pair{"BM_EngineCalls", &BM_EngineCalls},
              std::pair{"BM_HandWritten", &BM_HandWritten}}) {
            // Registered while running rather than with the BENCHMARK macro, because the name
            // carries the chosen renderer, as in "BM_Engine/offscreen", which keeps results of
            // several renderers apart. Real time is used so that waiting for the display driver
            // counts, which processor time would leave out.
            benchmark::RegisterBenchmark((std::string(name) + "/" + renderer).c_str(), function)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
        }
        benchmark::RunSpecifiedBenchmarks();
        gFrame = nullptr;
        // Runs after the measurements, so writing the file does not disturb them; a failure to
        // save makes the exit code 1.
        if (!screenshot.empty() && !frame.saveScreenshot(screenshot)) {
            return 1;
        }
    }
    benchmark::Shutdown();
    return 0;
}
