#include "app/AssetNames.h"

#include <cassert>

namespace asset {

std::string NameSeries::name(int index) const {
    assert(index >= 0 && index < count && "a series' member is numbered 0 to its count - 1");
    return prefix + std::to_string(first + index) + suffix;
}

namespace {

void addSeries(std::vector<Entry>& entries, Kind kind, const std::string& constant,
               const NameSeries& series) {
    for (int i = 0; i < series.count; ++i) {
        entries.push_back({kind, constant + ".name(" + std::to_string(i) + ")", series.name(i)});
    }
}

std::vector<Entry> listNames() {
    std::vector<Entry> entries;
#define ASSET_NAME(kind, constant, name)                                                           \
    entries.push_back({Kind::kind, "asset::" #kind "::" #constant, kind::constant});
#define ASSET_SERIES(kind, constant, prefix, first, count, suffix)                                 \
    addSeries(entries, Kind::kind, "asset::" #kind "::" #constant, kind::constant);
#include "app/AssetNames.def"
#undef ASSET_NAME
#undef ASSET_SERIES
    return entries;
}

} // namespace

const std::vector<Entry>& assetNames() {
    static const std::vector<Entry> entries = listNames();
    return entries;
}

} // namespace asset
