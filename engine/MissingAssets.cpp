#include "engine/MissingAssets.h"

#include <algorithm>
#include <cstdio>

namespace eng {

MissingAssets& MissingAssets::getInstance() {
    static MissingAssets missing;
    return missing;
}

// A sprite rebuilt every frame would otherwise repeat its line sixty times a second.
void MissingAssets::report(const std::string& kind, const std::string& name) {
    const std::string entry = kind + " '" + name + "'";
    if (std::find(mNames.begin(), mNames.end(), entry) != mNames.end()) {
        return;
    }
    mNames.push_back(entry);
    std::fprintf(stderr, "missing asset: %s\n", entry.c_str());
}

} // namespace eng
