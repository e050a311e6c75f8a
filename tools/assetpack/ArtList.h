// ArtList: reads the art lists (assets/art/atlas.txt and pictures.txt) that map each file
// name the game asks for to the SVG it is drawn from. Used by assetpack's main.
//
// Format: one entry per line, "game-file-name  svg-path" separated by blanks, the SVG path
// relative to the art folder. Blank lines and lines starting with '#' are ignored.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetpack {

struct ArtEntry {
    std::string name;          // as the game asks for it, e.g. "goldBig.png"
    std::filesystem::path svg; // relative to the art folder
    std::string where;         // "<list file>:<line>", for messages
};

// A problem the user has to fix in the art sources; the message names file and line.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ArtError for an unreadable file, a line that is not exactly two fields, an absolute
// or ".."-escaping path, or a name listed twice.
std::vector<ArtEntry> readArtList(const std::filesystem::path& listFile);

} // namespace assetpack
