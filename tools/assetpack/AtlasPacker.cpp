// AtlasPacker: max-rects placement and the search for the smallest texture.
#include "AtlasPacker.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>

namespace assetpack {
namespace {

// Finds a texture size and a place for each frame. packAtlas checks the inputs, fixes one
// placement order, tests the largest texture, then tries candidate sizes from the smallest area up
// and returns the first that packInto fills completely. An attempt starts with a new MaxRectsBin,
// so nothing carries over from a failed size. In the bin, insert picks a spot and then carves it
// out of the free rectangles. Cells include the gap, while the returned frames do not.
bool intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Shared edges count as contained, so two identical rectangles contain each other; pruneContained
// has to break that tie itself.
bool contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The free space of one texture, kept as the list of maximal empty rectangles.
class MaxRectsBin {
public:
    explicit MaxRectsBin(Size size) : mFree{{0, 0, size.width, size.height}} {}

    std::optional<Rect> insert(Size cell) {
        const std::optional<Rect> spot = bestSpot(cell);
        if (spot) {
            carve(*spot);
        }
        return spot;
    }

private:
    // Best short side fit; ties go to the top-most, then left-most spot so the layout never
    // depends on anything but the order of the free list, which is itself deterministic.
    std::optional<Rect> bestSpot(Size cell) const {
        std::optional<Rect> best;
        auto bestScore = std::make_tuple(std::numeric_limits<int>::max(), 0, 0, 0);
        for (const Rect& f : mFree) {
            if (cell.width > f.width || cell.height > f.height) {
                continue;
            }
            const int leftW = f.width - cell.width;
            const int leftH = f.height - cell.height;
            // Lower is better. A 30x20 cell leaves 10 and 40 in a free 40x60 rectangle and scores
            // (10, 40, y, x); in a free 32x100 one it leaves 2 and 80, and that spot wins because
            // 2 is compared first.
            const auto score =
                std::make_tuple(std::min(leftW, leftH), std::max(leftW, leftH), f.y, f.x);
            if (!best || score < bestScore) {
                best = Rect{f.x, f.y, cell.width, cell.height};
                bestScore = score;
            }
        }
        return best;
    }

    // Replaces each free rectangle that the cell overlaps by up to four strips: left, right, above
    // and below it. A strip keeps the full height or width of the old rectangle, so strips overlap
    // at the corners. Placing 30x20 in the top-left corner of a free 100x100 leaves 70x100 at x =
    // 30 and 100x80 at y = 20.
    void carve(const Rect& used) {
        std::vector<Rect> next;
        for (const Rect& f : mFree) {
            // Rectangles that merely share an edge with the cell do not intersect it and stay
            // whole.
            if (!intersects(f, used)) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) {
                next.push_back({f.x, f.y, used.x - f.x, f.height});
            }
            if (used.x + used.width < f.x + f.width) {
                const int x = used.x + used.width;
                next.push_back({x, f.y, f.x + f.width - x, f.height});
            }
            if (used.y > f.y) {
                next.push_back({f.x, f.y, f.width, used.y - f.y});
            }
            if (used.y + used.height < f.y + f.height) {
                const int y = used.y + used.height;
                next.push_back({f.x, y, f.width, f.y + f.height - y});
            }
        }
        mFree = pruneContained(next);
    }

    // Drops rectangles that offer no spot a larger one lacks; without this the free list would
    // fill up with leftovers after each carve. Testing against the full input rather than the kept
    // ones is enough, because whatever covers a dropped rectangle is either kept or covered by one
    // that is.
    static std::vector<Rect> pruneContained(const std::vector<Rect>& rects) {
        std::vector<Rect> kept;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            bool redundant = false;
            for (std::size_t j = 0; j < rects.size() && !redundant; ++j) {
                // Of two identical rectangles keep the first one only.
                redundant =
                    i != j && contains(rects[j], rects[i]) && (rects[i] != rects[j] || j < i);
            }
            if (!redundant) {
                kept.push_back(rects[i]);
            }
        }
        return kept;
    }

    // Entries may overlap one another, but none overlaps a placed cell. bestSpot depends on that,
    // as it never looks at earlier cells.
    std::vector<Rect> mFree;
};

// Big frames first: tall ones, then wide ones, then list order.
std::vector<std::size_t> placementOrder(std::span<const Size> frames) {
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The operands are swapped to sort in descending order, and the stable sort keeps equal sizes
    // in input order. For 10x40, 30x20 and 20x40 the result is 2, 0, 1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(frames[b].height, frames[b].width) <
               std::tie(frames[a].height, frames[a].width);
    });
    return order;
}

// Packs cells enlarged by the gap, then insets each frame by half of it. With a gap of 2, a 30x20
// frame takes a 32x22 cell, and a cell at (0, 0) puts the frame at (1, 1). Places are stored by
// input index, not in placement order. The first cell that finds no room ends the attempt.
std::optional<AtlasLayout> packInto(Size texture, std::span<const Size> frames,
                                    const std::vector<std::size_t>& order, int gap) {
    const int lead = gap / 2;
    MaxRectsBin bin(texture);
    AtlasLayout layout{texture, std::vector<Rect>(frames.size())};
    for (std::size_t i : order) {
        const std::optional<Rect> cell =
            bin.insert({frames[i].width + gap, frames[i].height + gap});
        if (!cell) {
            return std::nullopt;
        }
        layout.frames[i] = {cell->x + lead, cell->y + lead, frames[i].width, frames[i].height};
    }
    return layout;
}

// Every allowed texture size that could hold the cells, smallest area first.
std::vector<Size> candidateSizes(std::span<const Size> frames, const PackOptions& options) {
    std::int64_t area = 0;
    Size widest;
    for (const Size& f : frames) {
        const Size cell{f.width + options.gap, f.height + options.gap};
        area += static_cast<std::int64_t>(cell.width) * cell.height;
        widest = {std::max(widest.width, cell.width), std::max(widest.height, cell.height)};
    }
    std::vector<Size> sizes;
    for (int w = options.sizeStep; w <= options.maxSide; w += options.sizeStep) {
        for (int h = options.sizeStep; h <= options.maxSide; h += options.sizeStep) {
            // Necessary but not sufficient: cells that pass by side and by total area can still
            // fail to pack, so packAtlas has to try each size.
            if (w >= widest.width && h >= widest.height &&
                static_cast<std::int64_t>(w) * h >= area) {
                sizes.push_back({w, h});
            }
        }
    }
    // Among equal areas, 128x128 comes before 64x256, and 64x256 before 256x64. Two different
    // sizes never share a key, so the unstable sort still gives one fixed order.
    std::sort(sizes.begin(), sizes.end(), [](Size a, Size b) {
        const auto key = [](Size s) {
            return std::make_tuple(static_cast<std::int64_t>(s.width) * s.height,
                                   std::abs(s.width - s.height), s.width);
        };
        return key(a) < key(b);
    });
    return sizes;
}

void checkInputs(std::span<const Size> frames, const PackOptions& options) {
    // A positive step keeps the division in packAtlas valid and lets the loops in candidateSizes
    // advance; maxSide of at least one step leaves at least one size to try.
    if (options.gap < 0 || options.sizeStep <= 0 || options.maxSide < options.sizeStep) {
        throw std::invalid_argument("atlas packer: bad options");
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].width <= 0 || frames[i].height <= 0) {
            throw std::invalid_argument("atlas packer: frame " + std::to_string(i) +
                                        " has no area");
        }
    }
}

} // namespace

AtlasLayout packAtlas(std::span<const Size> frames, const PackOptions& options) {
    checkInputs(frames, options);
    // Integer division rounds down to a multiple of the step: maxSide 1000 with sizeStep 64 gives
    // 15 * 64 = 960.
    const int largest = options.maxSide / options.sizeStep * options.sizeStep;
    const std::vector<std::size_t> order = placementOrder(frames);
    // Trying the largest texture first turns a hopeless set into one quick failure
    // instead of thousands of doomed attempts.
    if (!packInto({largest, largest}, frames, order, options.gap)) {
        throw AtlasTooBig("the " + std::to_string(frames.size()) +
                          " atlas frames do not fit in one " + std::to_string(largest) + " x " +
                          std::to_string(largest) + " texture");
    }
    // The first success is the answer because the sizes come sorted. An empty frame list has area
    // 0 and gets the smallest size, one step by one step.
    for (const Size& size : candidateSizes(frames, options)) {
        if (std::optional<AtlasLayout> layout = packInto(size, frames, order, options.gap)) {
            return *layout;
        }
    }
    return *packInto({largest, largest}, frames, order, options.gap);
}

} // namespace assetpack
