/*
 * Turns the lines of AssetNames.def into a run-time list, built on the first call and shared by
 * every later one.
 */
#include "app/AssetNames.h"

#include <span>

namespace asset {

namespace {

void addNames(std::vector<Entry>& entries, Kind kind, const std::string& constant,
              std::span<const char* const> names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        entries.push_back({kind, constant + "[" + std::to_string(i) + "]", names[i]});
    }
}

std::vector<Entry> listNames() {
    std::vector<Entry> entries;
// Each name is read back from the constant the header made of the same line, so list and constants
// cannot differ; an array gives one entry per element.
#define ASSET_NAME(kind, constant, name)                                                           \
    entries.push_back({Kind::kind, "asset::" #kind "::" #constant, kind::constant});
#define ASSET_NAMES(kind, constant, ...)                                                           \
    addNames(entries, Kind::kind, "asset::" #kind "::" #constant, kind::constant);
#include "app/AssetNames.def"
#undef ASSET_NAME
#undef ASSET_NAMES
    return entries;
}

} // namespace

const std::vector<Entry>& assetNames() {
    static const std::vector<Entry> entries = listNames();
    return entries;
}

} // namespace asset
