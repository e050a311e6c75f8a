// PictureCheck: the one look a picture from outside the package (the downloaded promotion)
// gets before the game takes it. Its size is read from its header and held against a
// limit before a single pixel is decoded, so a small file cannot claim gigabytes; then
// every row is decoded, so a picture the backend could not draw is refused here rather
// than taken and drawn as nothing.
//
// The rows are decoded by PictureRows.h: on the desktop with libpng and libjpeg, the
// libraries SDL_image draws with, before checkPicture returns; in the browser by the
// browser, which answers later.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

struct PictureCheck {
    bool accepted = false;
    int width = 0;
    int height = 0;
    std::string problem; // why it was refused
};

// Accepts a PNG or JPEG of 1 to `maxSide` pixels a side whose every row decodes, and hands
// the verdict and the bytes to `done`: on the desktop before it returns; in the browser at
// once for a header refused, else from a later browser task once the browser has decoded it.
using PictureVerdict =
    std::function<void(const PictureCheck& check, std::vector<unsigned char> bytes)>;
void checkPicture(std::vector<unsigned char> bytes, int maxSide, PictureVerdict done);

} // namespace eng
