// Plist: dictionary files in the XML property-list 1.0 format. Used for the saved game
// (flat integers and reals), the stored settings and the sprite-sheet atlas (nested
// dictionaries).
//
// Reading never fails loudly: a missing, empty, truncated or malformed file reads as an
// empty map; inside a well-formed file, an entry whose value element is not understood, or
// that is nested more than 64 levels deep, is left out. Values: <integer> as Integer (text
// converted like atoi), <real> as Real (like atof), <string>, <true/>, <false/>, <dict> as a nested
// ValueMap, <array> as ValueVector.
#pragma once

#include "engine/FileUtils.h"
#include "engine/Value.h"

#include <string>

namespace eng {

// Path is resolved like FileUtils::getStringFromFile (absolute, or under the search root).
ValueMap readPlistFile(const std::string& path);
ValueMap readPlistString(const std::string& text);

// The XML declaration, the plist 1.0 document type and <plist version="1.0"> holding one
// <dict>, keys in map order. Reals are written with %.9g, so a value stored from a float
// reads back as the same float. Entries holding no value (Type::None) are left out.
std::string writePlistString(const ValueMap& map);
// Replaces the file at path (as given) via FileUtils::writeFileAtomically; on failure the
// old file is intact and the result says why.
WriteResult writePlistFile(const std::string& path, const ValueMap& map);

} // namespace eng
