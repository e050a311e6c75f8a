// PictureRows: decodes every row of a PNG or JPEG in memory into one reused row buffer,
// for PictureCheck, after the header's size has been found within its limit; the pixels
// are thrown away. The desktop build decodes with libpng and libjpeg (PictureRows.cpp),
// where a JPEG warning (data cut short, corrupt entropy data) counts as damage too; the
// browser build's stand-in (engine/web/WebPictureRows.cpp) decodes nothing and accepts.
#pragma once

#include <string>
#include <vector>

namespace eng {

// True when every row decodes; else false with `problem` set to the decoder's words. The
// decoder's own reading of the size is held against `maxSide` again before any row.
bool decodeEveryRow(const std::vector<unsigned char>& bytes, int maxSide, std::string& problem);

} // namespace eng
