/*
 * Proves that a PNG or JPEG can be drawn by decoding it row by row over the same small buffer.
 * decodeEveryRow chooses the decoder by the PNG signature and owns both the row buffer and the
 * error record. When a library reports an error, the callback writes the message into that record
 * and jumps back into the decode function, which frees the library's state and returns false, so
 * the message is still there for done.
 */
#include "engine/PictureRows.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

namespace eng {

namespace {

// The decoders report errors by a long jump out of their calls, so the functions that set
// the jump point hold nothing that needs a destructor: the row buffer belongs to the caller.

struct PngInput {
    // One PngInput serves as both the read source and the error record. `at` never passes `size`,
    // so `size - at` cannot wrap below zero.
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
    char problem[200];
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
    // Comparing with what is left, instead of adding length to `at`, cannot overflow. png_error
    // does not return, so the copy below never runs past the end.
    if (length > input->size - input->at) {
        png_error(png, "the picture ends early");
    }
    std::memcpy(out, input->data + input->at, length);
    input->at += length;
}

void pngFailed(png_structp png, png_const_charp message) {
    auto* input = static_cast<PngInput*>(png_get_error_ptr(png));
    std::snprintf(input->problem, sizeof input->problem, "%s", message);
    // libpng requires its error handler not to return.
    png_longjmp(png, 1);
}

// Ancillary oddities (an unusual colour profile, say) still draw.
void pngWarned(png_structp, png_const_charp) {}

bool decodePngRows(PngInput& input, int maxSide, std::vector<unsigned char>& row) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, pngFailed, pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers a failure of either create call; png_destroy_read_struct accepts a null png.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(input.problem, sizeof input.problem, "out of memory");
        return false;
    }
    // Has to come before the first libpng call that can fail below. png and info are not changed
    // between here and a jump, so their values are still defined when the cleanup uses them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &input, readPngBytes);
    // Must precede png_read_info, which checks the header's size against these limits.
    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
    png_read_info(png, info);
    // Gives 7 passes for an interlaced picture and 1 otherwise; each pass goes through all the
    // rows. It has to be set before png_read_update_info, which settles the row size used below.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row.resize(png_get_rowbytes(png, info));
    const png_uint_32 height = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, row.data(), nullptr);
        }
    }
    // Reads on to the closing chunk, so a file cut off after its last row is refused too.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// manager must stay the first member: libjpeg only knows its address, and jpegFailed casts that
// address back to the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char problem[JMSG_LENGTH_MAX];
};

void jpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->problem);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning: libjpeg goes on past data cut short or corrupt, drawing grey.
void jpegMessage(j_common_ptr info, int level) {
    // Levels of zero and above are trace messages and are dropped.
    if (level < 0) {
        jpegFailed(info);
    }
}

bool decodeJpegRows(const std::vector<unsigned char>& bytes, int maxSide, JpegErrors& errors,
                    std::vector<unsigned char>& row) {
    // Zeroed so that, if jpeg_create_decompress itself fails and jumps, the destroy call finds
    // nothing to free.
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    errors.manager.emit_message = jpegMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Checked before jpeg_start_decompress, which allocates working memory according to the
    // picture's size.
    if (info.image_width > static_cast<JDIMENSION>(maxSide) ||
        info.image_height > static_cast<JDIMENSION>(maxSide)) {
        std::snprintf(errors.problem, sizeof errors.problem, "over %d pixels a side", maxSide);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    // The output fields are only set once decompression has started. A picture 100 pixels wide
    // with 3 components needs 300 bytes.
    row.resize(static_cast<std::size_t>(info.output_width) *
               static_cast<std::size_t>(info.output_components));
    JSAMPROW rows[] = {row.data()};
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool isPng(const std::vector<unsigned char>& bytes) {
    // The length test comes first because png_sig_cmp reads 8 bytes.
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

} // namespace

void decodeEveryRow(const std::vector<unsigned char>& bytes, int maxSide, RowsDecoded done) {
    std::vector<unsigned char> row;
    if (isPng(bytes)) {
        PngInput input{bytes.data(), bytes.size(), 0, {}};
        const bool decoded = decodePngRows(input, maxSide, row);
        done(decoded, decoded ? "" : input.problem);
        return;
    }
    // Whatever lacks the PNG signature lands here, so data in neither format is refused with
    // libjpeg's message.
    JpegErrors errors{};
    const bool decoded = decodeJpegRows(bytes, maxSide, errors, row);
    done(decoded, decoded ? "" : errors.problem);
}

} // namespace eng
