// PictureRows: decodes every row of a PNG or JPEG in memory into one reused row buffer,
// for PictureCheck, after the header's size has been found within its limit; the pixels
// are thrown away. The desktop build decodes with libpng and libjpeg (PictureRows.cpp),
// where a JPEG warning (data cut short, corrupt entropy data) counts as damage too; the
// browser build (engine/web/WebPictureRows.cpp) has the browser decode the whole picture
// (createImageBitmap, which refuses a picture cut short or damaged).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Calls `done` with true when every row decodes, else with false and the decoder's words.
// The decoder's own reading of the size is held against `maxSide` again before any row. On
// the desktop `done` is called before this returns; in the browser from a later browser
// task, between two frames.
using RowsDecoded = std::function<void(bool decoded, const std::string& problem)>;
void decodeEveryRow(const std::vector<unsigned char>& bytes, int maxSide, RowsDecoded done);

} // namespace eng
