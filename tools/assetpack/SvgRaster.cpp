// SvgRaster: librsvg + cairo glue, with RAII for the GObject and cairo handles.
#include "SvgRaster.h"

#include <cairo.h>
#include <cmath>
#include <cstring>
#include <librsvg/rsvg.h>
#include <memory>
#include <string>

namespace assetpack {
namespace {

// Renders one SVG file into a Raster at a given scale. rasteriseSvg gets the document from load,
// works out the pixel size, draws into a cairo surface and hands that to copyPixels. The C handles
// sit in unique_ptrs with these small deleters, so when fail throws at any step, whatever was
// created before is released.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDestroy>;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& why) {
    throw SvgError(file.string() + ": " + why);
}

HandlePtr load(const std::filesystem::path& file) {
    GError* rawError = nullptr;
    HandlePtr handle(rsvg_handle_new_from_file(file.c_str(), &rawError));
    // Takes ownership before the check, so the error is freed when fail throws. Its message is
    // copied into a string first and outlives it.
    ErrorPtr error(rawError);
    if (!handle) {
        fail(file, error ? error->message : "cannot load the SVG");
    }
    // The art is measured in points, so "pt" lengths must come out at one pixel per point
    // before scaling, like unitless ones.
    rsvg_handle_set_dpi(handle.get(), 72.0);
    return handle;
}

Raster copyPixels(cairo_surface_t* surface, int width, int height) {
    // Completes pending drawing, so that the memory read below holds the finished picture.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    Raster raster(width, height);
    for (int y = 0; y < height; ++y) {
        // Goes row by row because cairo's stride may exceed width * 4 bytes, while a Raster has no
        // padding.
        std::memcpy(&raster.at(0, y), data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    return raster;
}

} // namespace

Raster rasteriseSvg(const std::filesystem::path& svgFile, double scale) {
    HandlePtr handle = load(svgFile);
    double widthPt = 0.0;
    double heightPt = 0.0;
    // Depends on the dpi set in load: at 72 dpi a width of 36pt comes back as 36 pixels. It
    // reports failure when the size cannot be told from the document alone, such as a percentage.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &widthPt, &heightPt)) {
        fail(svgFile, "the SVG declares no absolute width and height");
    }
    // Rounds to the nearest pixel: 33 points at scale 1.5 make 49.5, hence 50. A very small size
    // can round to 0 and is refused below.
    const int width = static_cast<int>(std::lround(widthPt * scale));
    const int height = static_cast<int>(std::lround(heightPt * scale));
    if (width <= 0 || height <= 0) {
        fail(svgFile, "the SVG has no area");
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // cairo reports a failed creation through the surface's status, not through a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        fail(svgFile, "cannot allocate a " + std::to_string(width) + " x " +
                          std::to_string(height) + " image");
    }
    ContextPtr cr(cairo_create(surface.get()));
    // librsvg fits the document into this rectangle, so the scale takes effect here and the
    // context needs no transform of its own.
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    GError* rawError = nullptr;
    const gboolean drawn =
        rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &rawError);
    ErrorPtr error(rawError);
    if (!drawn) {
        fail(svgFile, error ? error->message : "rendering failed");
    }
    // The pixels are copied out before the surface is destroyed on return, so the result does not
    // depend on cairo's memory.
    return copyPixels(surface.get(), width, height);
}

} // namespace assetpack
