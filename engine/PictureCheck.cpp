/*
 * Passes a picture through two gates, a cheap look at the header and then a full decode. A refusal
 * at the first gate calls done directly; otherwise done travels inside the closure given to
 * decodeEveryRow.
 */
#include "engine/PictureCheck.h"

#include "engine/PictureRows.h"
#include "engine/Texture2D.h"

#include <memory>
#include <utility>

namespace eng {

void checkPicture(std::vector<unsigned char> bytes, int maxSide, PictureVerdict done) {
    PictureCheck check;
    if (!probeImageSize(bytes, check.width, check.height)) {
        check.problem = "not a PNG or JPEG picture with a size";
        done(check, std::move(bytes));
        return;
    }
    if (check.width > maxSide || check.height > maxSide) {
        const std::string side = std::to_string(maxSide);
        check.problem = std::to_string(check.width) + " x " + std::to_string(check.height) +
                        " pixels is over " + side + " x " + side;
        done(check, std::move(bytes));
        return;
    }
    // The bytes move into the verdict's closure, which outlives the decode in the browser.
    auto shared = std::make_shared<std::vector<unsigned char>>(std::move(bytes));
    decodeEveryRow(
        *shared, maxSide,
        [check, shared, done = std::move(done)](bool decoded, const std::string& problem) mutable {
            // The width and height in this copy of the verdict are still those read from the
            // header.
            check.accepted = decoded;
            check.problem = problem;
            // This empties the shared buffer, so decodeEveryRow must have finished reading its
            // input when it calls back.
            done(check, std::move(*shared));
        });
}

} // namespace eng
