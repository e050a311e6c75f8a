// ArtList: line parser for the art lists.
#include "ArtList.h"

#include <fstream>
#include <set>
#include <sstream>

namespace assetpack {
namespace {

// Turns a text list into checked entries: readArtList walks the file line by line,
// isBlankOrComment drops lines without content, and parseEntry splits the rest and refuses paths
// that fail staysInside. The first problem throws, so a caller gets the whole list or nothing.
// Skipped lines still advance the line counter, which keeps reported positions right.
bool isBlankOrComment(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// Names and paths end up as files under the output and art folders; neither may leave them.
bool staysInside(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute()) {
        return false;
    }
    // Compares whole path components, so "a..b.png" passes while "art/../x.svg" does not.
    for (const auto& piece : p) {
        if (piece == "..") {
            return false;
        }
    }
    return true;
}

ArtEntry parseEntry(const std::string& line, const std::string& where) {
    std::istringstream fields(line);
    ArtEntry entry{{}, {}, where};
    std::string svg;
    std::string extra;
    // The last extraction has to fail: a third word on the line makes it an error. Fields split at
    // whitespace, so neither a name nor a path can contain a blank.
    if (!(fields >> entry.name >> svg) || (fields >> extra)) {
        throw ArtError(where + ": expected \"game-file-name svg-path\", got \"" + line + "\"");
    }
    entry.svg = svg;
    if (!staysInside(entry.name) || !staysInside(entry.svg)) {
        throw ArtError(where + ": names and paths must be relative and must not contain \"..\"");
    }
    return entry;
}

} // namespace

std::vector<ArtEntry> readArtList(const std::filesystem::path& listFile) {
    std::ifstream in(listFile);
    if (!in) {
        throw ArtError(listFile.string() + ": cannot open the art list");
    }
    std::vector<ArtEntry> entries;
    std::set<std::string> seen;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (isBlankOrComment(line)) {
            continue;
        }
        ArtEntry entry = parseEntry(line, listFile.string() + ":" + std::to_string(number));
        // Names are compared exactly, so "A.png" and "a.png" count as two entries.
        if (!seen.insert(entry.name).second) {
            throw ArtError(entry.where + ": \"" + entry.name + "\" is listed twice");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace assetpack
