#include "engine/PictureCheck.h"

#include "engine/PictureRows.h"
#include "engine/Texture2D.h"

namespace eng {

PictureCheck checkPicture(const std::vector<unsigned char>& bytes, int maxSide) {
    PictureCheck check;
    if (!probeImageSize(bytes, check.width, check.height)) {
        check.problem = "not a PNG or JPEG picture with a size";
        return check;
    }
    if (check.width > maxSide || check.height > maxSide) {
        const std::string side = std::to_string(maxSide);
        check.problem = std::to_string(check.width) + " x " + std::to_string(check.height) +
                        " pixels is over " + side + " x " + side;
        return check;
    }
    check.accepted = decodeEveryRow(bytes, maxSide, check.problem);
    return check;
}

} // namespace eng
