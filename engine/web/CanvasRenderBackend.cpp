// CanvasRenderBackend: every quad becomes one affine canvas transform (from texture
// pixels, or from the text's own box, to canvas pixels), so rotated and flipped frames
// need no special cases. The JavaScript keeps the decoded pictures and loaded fonts by
// name between frames. A tint other than white multiplies the picture as the desktop's
// colour modulation does, from a cached tinted copy of the drawn region; text is drawn in
// its tint directly, over its outline (a stroke in the outline's colour) when it has one.
#include "engine/web/CanvasRenderBackend.h"

#include "engine/Texture2D.h"
#include "engine/web/PendingCallback.h"

#include <array>
#include <cassert>
#include <emscripten/emscripten.h>
#include <utility>
#include <vector>

namespace {

// A canvas transform a, b, c, d, e, f: x' = a x + c y + e, y' = b x + d y + f.
using Affine = std::array<double, 6>;

// The affine map taking `from`'s lower-left, lower-right and upper-left corners onto
// `to`'s; `to` is in design points and comes out in canvas pixels (y down).
Affine mapQuad(const eng::Quad& from, const eng::Quad& to, float designHeight) {
    auto canvas = [designHeight](eng::Vec2 p) {
        return eng::Vec2{p.x, designHeight - p.y};
    };
    const eng::Vec2 s0 = canvas(to[0]), s1 = canvas(to[1]), s3 = canvas(to[3]);
    const double ux = from[1].x - from[0].x, uy = from[1].y - from[0].y;
    const double vx = from[3].x - from[0].x, vy = from[3].y - from[0].y;
    const double bigUx = s1.x - s0.x, bigUy = s1.y - s0.y;
    const double bigVx = s3.x - s0.x, bigVy = s3.y - s0.y;
    const double det = ux * vy - vx * uy;
    if (det == 0) {
        return {0, 0, 0, 0, 0, 0};
    }
    const double a = (bigUx * vy - bigVx * uy) / det, c = (bigVx * ux - bigUx * vx) / det;
    const double b = (bigUy * vy - bigVy * uy) / det, d = (bigVy * ux - bigUy * vx) / det;
    return {
        a, b, c, d, s0.x - (a * from[0].x + c * from[0].y), s0.y - (b * from[0].x + d * from[0].y)};
}

// The bounding box of the texture corners: the region of the picture to draw.
std::array<double, 4> sourceBox(const eng::Quad& texCorners) {
    double left = texCorners[0].x, top = texCorners[0].y;
    double right = left, bottom = top;
    for (const eng::Vec2& p : texCorners) {
        left = p.x < left ? p.x : left;
        right = p.x > right ? p.x : right;
        top = p.y < top ? p.y : top;
        bottom = p.y > bottom ? p.y : bottom;
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

// clang-format off
EM_JS(void, nrCanvasBegin, (double width, double height), {
    const canvas = document.getElementById("canvas");
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    const ctx = canvas.getContext("2d");
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, width, height);
    Module.nrCtx = ctx;
});

// The tinted copies of picture regions, by picture, region and colour; the oldest go first
// once there are more than 256 or they hold more than 16 million pixels (64 MB), so a steady
// frame makes no new canvases and a few tinted backgrounds cannot fill the memory.
EM_JS(void, nrCanvasDefineTint, (), {
    if (Module.nrTinted) {
        return;
    }
    Module.nrTinted = new Map();
    Module.nrTintedPixels = 0;
    // A canvas holding the texels that cover the region sx, sy, sw, sh of `image`, each
    // texel's colour times the tint with its alpha kept; its origin is at ox, oy.
    Module.nrTint = function(name, image, sx, sy, sw, sh, r, g, b) {
        const key = name + "|" + sx + "," + sy + "," + sw + "," + sh + "|" + r + "," + g + "," + b;
        let tinted = Module.nrTinted.get(key);
        if (tinted !== undefined) {
            return tinted;
        }
        const ox = Math.floor(sx), oy = Math.floor(sy);
        const width = Math.ceil(sx + sw) - ox, height = Math.ceil(sy + sh) - oy;
        const canvas = document.createElement("canvas");
        canvas.width = width;
        canvas.height = height;
        const ctx = canvas.getContext("2d");
        ctx.drawImage(image, ox, oy, width, height, 0, 0, width, height);
        // "multiply" blends with the backdrop in proportion to its alpha, so a picture that
        // can have transparent texels is first drawn over itself until its soft edges are
        // all but opaque in their own colour (else they would take the plain tint); the
        // final "destination-in" puts the picture's alpha back.
        const lowerName = name.toLowerCase();
        if (!lowerName.endsWith(".jpg") && !lowerName.endsWith(".jpeg")) {
            for (let i = 0; i < 4; ++i) {
                ctx.drawImage(canvas, 0, 0);
            }
        }
        ctx.globalCompositeOperation = "multiply";
        ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
        ctx.fillRect(0, 0, width, height);
        ctx.globalCompositeOperation = "destination-in";
        ctx.drawImage(image, ox, oy, width, height, 0, 0, width, height);
        tinted = {canvas: canvas, ox: ox, oy: oy};
        Module.nrTinted.set(key, tinted);
        Module.nrTintedPixels += width * height;
        while (Module.nrTinted.size > 256 || Module.nrTintedPixels > 16777216) {
            const oldest = Module.nrTinted.entries().next().value;
            Module.nrTinted.delete(oldest[0]);
            Module.nrTintedPixels -= oldest[1].canvas.width * oldest[1].canvas.height;
        }
        return tinted;
    };
});

// A picture is decoded on its first draw, from its file or, for one made from bytes in
// memory (a downloaded one), from the `size` bytes at `data`; it shows once decoded.
EM_JS(void, nrCanvasImage, (const char* key, const unsigned char* data, int size, double a,
                            double b, double c, double d, double e, double f, double sx,
                            double sy, double sw, double sh, int red, int green, int blue,
                            double alpha), {
    const name = UTF8ToString(key);
    Module.nrImages = Module.nrImages || {};
    let image = Module.nrImages[name];
    if (image === undefined) {
        Module.nrImages[name] = null;
        let bytes;
        try {
            bytes = size > 0 ? HEAPU8.slice(data, data + size) : FS.readFile(name);
        } catch (error) {
            err("cannot read the picture " + name);
            return;
        }
        createImageBitmap(new Blob([bytes]))
            .then(bitmap => { Module.nrImages[name] = bitmap; },
                  error => { err("cannot decode the picture " + name + ": " + error); });
        return;
    }
    if (image === null || sw <= 0 || sh <= 0) {
        return;
    }
    const ctx = Module.nrCtx;
    ctx.setTransform(a, b, c, d, e, f);
    ctx.globalAlpha = alpha;
    if (red === 255 && green === 255 && blue === 255) {
        ctx.drawImage(image, sx, sy, sw, sh, sx, sy, sw, sh);
        return;
    }
    const tinted = Module.nrTint(name, image, sx, sy, sw, sh, red, green, blue);
    ctx.drawImage(tinted.canvas, sx - tinted.ox, sy - tinted.oy, sw, sh, sx, sy, sw, sh);
});

EM_JS(void, nrCanvasSolid, (double x0, double y0, double x1, double y1, double x2, double y2,
                            double x3, double y3, int r, int g, int b, double alpha), {
    const ctx = Module.nrCtx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = alpha;
    ctx.fillStyle = "rgb(" + r + "," + g + "," + b + ")";
    ctx.beginPath();
    ctx.moveTo(x0, y0);
    ctx.lineTo(x1, y1);
    ctx.lineTo(x2, y2);
    ctx.lineTo(x3, y3);
    ctx.closePath();
    ctx.fill();
});

// The fonts, by file: each is loaded as a web font before the game starts (loadCanvasFonts),
// so every text is measured and drawn with its own font from the first frame on. A font that
// failed to load, or that was never asked for, is the browser's sans-serif for both the
// measure and the drawing, so a text's box always fits what is drawn in it.
EM_JS(void, nrCanvasDefineLayout, (), {
    if (Module.nrFont) {
        return;
    }
    Module.nrFonts = Module.nrFonts || {};
    Module.nrFont = function(fontFile) {
        const family = Module.nrFonts[fontFile];
        if (family === undefined) {
            err("error: the font " + fontFile + " was not loaded before the game started");
            Module.nrFonts[fontFile] = "sans-serif";
            return "sans-serif";
        }
        return family;
    };
    // A line's height and where its baseline sits, from the font's own ascent and descent,
    // as the desktop's text lays out its lines.
    Module.nrLineMetrics = function(ctx, size) {
        const metrics = ctx.measureText("");
        const ascent = metrics.fontBoundingBoxAscent, descent = metrics.fontBoundingBoxDescent;
        if (!(ascent > 0) || !(descent >= 0)) {
            return { skip: size * 1.25, baseline: size };
        }
        return { skip: ascent + descent, baseline: ascent };
    };
    Module.nrLines = function(ctx, text, wrapWidth) {
        const lines = [];
        for (const paragraph of text.split("\n")) {
            if (wrapWidth <= 0) {
                lines.push(paragraph);
                continue;
            }
            let line = "";
            for (const word of paragraph.split(" ")) {
                const candidate = line === "" ? word : line + " " + word;
                if (line !== "" && ctx.measureText(candidate).width > wrapWidth) {
                    lines.push(line);
                    line = word;
                } else {
                    line = candidate;
                }
            }
            lines.push(line);
        }
        return lines;
    };
});

EM_JS(void, nrCanvasMeasure, (const char* fontFile, double size, double wrapWidth,
                             const char* text, double* out), {
    if (!Module.nrMeasureCtx) {
        Module.nrMeasureCtx = document.createElement("canvas").getContext("2d");
    }
    const ctx = Module.nrMeasureCtx;
    const family = Module.nrFont(UTF8ToString(fontFile));
    ctx.font = size + "px " + family;
    const lines = Module.nrLines(ctx, UTF8ToString(text), wrapWidth);
    let width = 0;
    for (const line of lines) {
        width = Math.max(width, ctx.measureText(line).width);
    }
    HEAPF64[out >> 3] = Math.ceil(width);
    HEAPF64[(out >> 3) + 1] = Math.ceil(lines.length * Module.nrLineMetrics(ctx, size).skip);
});

// An outline is a stroke twice its width under the fill, so that its outer half is the rim.
EM_JS(void, nrCanvasText, (const char* fontFile, double size, double wrapWidth, int align,
                           const char* text, double boxWidth, double a, double b, double c,
                           double d, double e, double f, int red, int green, int blue,
                           double alpha, double outlineWidth, int outlineRed, int outlineGreen,
                           int outlineBlue), {
    const family = Module.nrFont(UTF8ToString(fontFile));
    const ctx = Module.nrCtx;
    ctx.setTransform(a, b, c, d, e, f);
    ctx.globalAlpha = alpha;
    ctx.font = size + "px " + family;
    ctx.fillStyle = "rgb(" + red + "," + green + "," + blue + ")";
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = ["left", "center", "right"][align];
    const x = [0, boxWidth / 2, boxWidth][align];
    const line = Module.nrLineMetrics(ctx, size);
    const lines = Module.nrLines(ctx, UTF8ToString(text), wrapWidth);
    if (outlineWidth > 0) {
        ctx.lineJoin = "round";
        ctx.lineWidth = 2 * outlineWidth;
        ctx.strokeStyle = "rgb(" + outlineRed + "," + outlineGreen + "," + outlineBlue + ")";
        lines.forEach((text, i) => ctx.strokeText(text, x, i * line.skip + line.baseline));
    }
    lines.forEach((text, i) => ctx.fillText(text, x, i * line.skip + line.baseline));
});
// Loads the `count` font files at `files` (an array of C strings) and then calls back once,
// whether each loaded or not; one that does not is named in the page's log.
EM_JS(void, nrCanvasLoadFonts, (const char* const* files, int count), {
    Module.nrFonts = Module.nrFonts || {};
    const loads = [];
    for (let i = 0; i < count; ++i) {
        const file = UTF8ToString(HEAPU32[(files >> 2) + i]);
        const family = "nr-font-" + i;
        loads.push(Promise.resolve()
            .then(() => new FontFace(family, FS.readFile(file)).load())
            .then(face => {
                document.fonts.add(face);
                Module.nrFonts[file] = family;
            }, error => {
                err("error: cannot load the font " + file + ", texts use the browser's own: " + error);
                Module.nrFonts[file] = "sans-serif";
            }));
    }
    Promise.all(loads).then(() => Module._nrCanvasFontsLoaded());
});
// clang-format on

namespace {

eng::PendingCallback& fontsLoaded() {
    static eng::PendingCallback callback;
    return callback;
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void nrCanvasFontsLoaded() {
    fontsLoaded().run();
}

namespace eng {

void loadCanvasFonts(const std::vector<std::string>& fontFiles, std::function<void()> loaded) {
    assert(!fontsLoaded().isPending() && "loadCanvasFonts runs once, before the game starts");
    fontsLoaded().set(std::move(loaded));
    std::vector<const char*> files;
    for (const std::string& file : fontFiles) {
        files.push_back(file.c_str());
    }
    nrCanvasLoadFonts(files.data(), static_cast<int>(files.size()));
}

void CanvasRenderBackend::beginFrame(Size designSize) {
    mDesignSize = designSize;
    nrCanvasDefineLayout();
    nrCanvasDefineTint();
    nrCanvasBegin(designSize.width, designSize.height);
}

void CanvasRenderBackend::drawTexture(const Texture2D& texture, const Quad& texCorners,
                                      const Quad& corners, Color4B tint) {
    const Affine m = mapQuad(texCorners, corners, mDesignSize.height);
    const std::array<double, 4> box = sourceBox(texCorners);
    const std::vector<unsigned char>& bytes = texture.getData();
    nrCanvasImage(texture.getKey().c_str(), bytes.data(), static_cast<int>(bytes.size()), m[0],
                  m[1], m[2], m[3], m[4], m[5], box[0], box[1], box[2], box[3], tint.r, tint.g,
                  tint.b, tint.a / 255.0);
}

void CanvasRenderBackend::drawSolid(const Quad& corners, Color4B color) {
    const float h = mDesignSize.height;
    nrCanvasSolid(corners[0].x, h - corners[0].y, corners[1].x, h - corners[1].y, corners[2].x,
                  h - corners[2].y, corners[3].x, h - corners[3].y, color.r, color.g, color.b,
                  color.a / 255.0);
}

void CanvasRenderBackend::drawText(const TextStyle& style, const std::string& text,
                                   const Quad& corners, Color4B tint) {
    const Size box = CanvasTextMeasurer().measure(style, text);
    // The text's own box with its origin top-left, as the canvas lays text out.
    const Quad local = {Vec2{0, box.height}, Vec2{box.width, box.height}, Vec2{box.width, 0},
                        Vec2{0, 0}};
    const Affine m = mapQuad(local, corners, mDesignSize.height);
    nrCanvasText(style.fontFile.c_str(), style.fontSize, style.wrapWidth,
                 static_cast<int>(style.alignment), text.c_str(), box.width, m[0], m[1], m[2], m[3],
                 m[4], m[5], tint.r, tint.g, tint.b, tint.a / 255.0, style.outlineWidth,
                 style.outlineColor.r, style.outlineColor.g, style.outlineColor.b);
}

void CanvasRenderBackend::endFrame() {}

Size CanvasTextMeasurer::measure(const TextStyle& style, const std::string& text) {
    nrCanvasDefineLayout();
    std::array<double, 2> size{};
    nrCanvasMeasure(style.fontFile.c_str(), style.fontSize, style.wrapWidth, text.c_str(),
                    size.data());
    return {static_cast<float>(size[0]), static_cast<float>(size[1])};
}

} // namespace eng
