// The browser build's PictureRows: the browser decodes a picture itself (createImageBitmap)
// when it is first drawn, and the build links no image library, so nothing is decoded here.
#include "engine/PictureRows.h"

namespace eng {

bool decodeEveryRow(const std::vector<unsigned char>&, int, std::string& problem) {
    problem.clear();
    return true;
}

} // namespace eng
