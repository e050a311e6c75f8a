/*
 * Looks the name up first and decodes only a path that was found, so the log tells a missing file
 * from one SDL_image cannot decode.
 */
#include "engine/sdl/WindowIcon.h"

#include "engine/FileUtils.h"

#include <SDL_image.h>

namespace eng {

SurfacePtr loadWindowIcon(const std::string& file) {
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        SDL_Log("No window icon: %s is missing", file.c_str());
        return nullptr;
    }
    SurfacePtr icon(IMG_Load(path.c_str()));
    if (!icon) {
        SDL_Log("No window icon: cannot decode %s: %s", path.c_str(), IMG_GetError());
    }
    return icon;
}

} // namespace eng
