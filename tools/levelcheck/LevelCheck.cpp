/*
 * Checks one level's placements against a fixed design table and a set of geometric rules, and
 * turns the findings into a printable report. Control runs through checkLevel, which gathers the
 * count, bounds, edge and overlap breaks and the outcome of a simulated claw sweep; formatReport
 * then renders what it filled in. The sweep casts straight rays from the rope's top at small angle
 * steps and takes away, round by round, the targets that are met first. All geometry is in screen
 * points with y growing upwards. The checks share no changing state, so each rule can also be run
 * on its own.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <utility>

namespace levelcheck {
namespace {

// Columns in the designers' order: gold big, medium, small, tiny, stone big, small, diamond,
// bone, bag, skull, mouse, mouse with diamond, barrel.
constexpr typeTarget kColumnKind[kTargetKindCount] = {
    kTargetGoldBig,    kTargetGoldMedium,   kTargetGoldSmall, kTargetGoldTiny,    kTargetStoneBig,
    kTargetStoneSmall, kTargetDiamond,      kTargetBone,      kTargetTreasureBag, kTargetSkull,
    kTargetMouse,      kTargetMouseDiamond, kTargetTnt,
};

// The columns follow kColumnKind, not the numbering of typeTarget, so they must go through that
// table before they are compared with counts by kind.
struct Row {
    int goal;
    std::array<int, kTargetKindCount> columns;
};

// Level n sits at index n - 1. Level 1, for example, has the goal 650 and asks for two big, three
// small and four tiny golds, two big and two small stones and two bags, 15 placements in all.
constexpr Row kDesign[kLevelCount] = {
    {650, {2, 0, 3, 4, 2, 2, 0, 0, 2, 0, 0, 0, 0}},     // 1
    {1195, {2, 0, 3, 7, 4, 3, 0, 0, 1, 0, 0, 0, 0}},    // 2
    {2010, {1, 0, 3, 4, 4, 3, 1, 0, 1, 0, 0, 0, 0}},    // 3
    {3095, {0, 2, 1, 4, 3, 1, 0, 0, 4, 0, 3, 0, 0}},    // 4
    {4450, {2, 2, 3, 4, 3, 1, 3, 0, 1, 0, 3, 0, 0}},    // 5
    {6075, {1, 0, 3, 7, 3, 3, 0, 0, 1, 0, 0, 4, 0}},    // 6
    {7970, {3, 2, 0, 2, 0, 0, 0, 2, 1, 2, 6, 0, 2}},    // 7
    {10135, {0, 0, 0, 0, 0, 0, 8, 0, 2, 0, 0, 3, 5}},   // 8
    {12570, {0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 6, 7, 1}},   // 9
    {15275, {2, 0, 0, 1, 0, 0, 7, 1, 3, 1, 0, 4, 7}},   // 10
    {17980, {2, 0, 3, 4, 3, 1, 0, 0, 2, 0, 3, 0, 0}},   // 11
    {20685, {2, 2, 3, 4, 3, 1, 3, 0, 1, 0, 3, 0, 0}},   // 12
    {23390, {1, 0, 3, 7, 3, 3, 0, 0, 1, 0, 0, 4, 0}},   // 13
    {26095, {3, 2, 0, 2, 0, 0, 0, 2, 1, 2, 6, 0, 2}},   // 14
    {28800, {0, 0, 0, 0, 0, 0, 7, 0, 2, 0, 0, 3, 5}},   // 15
    {31505, {2, 0, 0, 1, 0, 0, 7, 1, 3, 1, 0, 4, 7}},   // 16
    {34210, {2, 0, 0, 1, 0, 0, 7, 1, 3, 1, 0, 4, 7}},   // 17
    {38000, {1, 1, 1, 3, 2, 1, 10, 1, 1, 2, 0, 3, 5}},  // 18
    {42420, {2, 0, 2, 4, 1, 6, 10, 0, 0, 0, 0, 3, 2}},  // 19
    {46720, {1, 1, 0, 3, 4, 8, 17, 2, 0, 1, 0, 0, 0}},  // 20
    {52020, {2, 0, 0, 0, 3, 4, 17, 1, 0, 2, 0, 5, 4}},  // 21
    {56900, {2, 2, 2, 0, 4, 5, 13, 0, 1, 0, 0, 2, 2}},  // 22
    {61110, {1, 1, 0, 0, 1, 1, 15, 0, 0, 0, 4, 5, 5}},  // 23
    {66260, {0, 1, 0, 0, 0, 2, 14, 1, 0, 1, 2, 4, 8}},  // 24
    {70040, {4, 2, 4, 7, 2, 5, 2, 2, 2, 2, 0, 0, 0}},   // 25
    {74250, {4, 1, 2, 2, 6, 4, 2, 0, 1, 1, 0, 5, 0}},   // 26
    {78860, {4, 0, 0, 4, 3, 3, 9, 1, 0, 1, 0, 0, 8}},   // 27
    {84460, {0, 0, 0, 0, 0, 0, 16, 0, 0, 0, 2, 7, 9}},  // 28
    {90270, {0, 0, 0, 2, 4, 5, 14, 0, 1, 1, 3, 0, 4}},  // 29
    {95570, {3, 0, 0, 0, 3, 5, 11, 1, 0, 1, 3, 3, 5}},  // 30
    {99070, {2, 0, 3, 6, 2, 4, 11, 0, 0, 0, 0, 0, 5}},  // 31
    {102050, {4, 1, 2, 3, 2, 3, 8, 1, 2, 0, 0, 0, 7}},  // 32
    {105450, {3, 1, 2, 2, 4, 7, 8, 0, 0, 0, 6, 0, 0}},  // 33
    {108050, {3, 1, 2, 6, 4, 7, 6, 1, 0, 1, 6, 4, 0}},  // 34
    {111550, {2, 0, 3, 1, 1, 4, 9, 0, 0, 0, 3, 2, 7}},  // 35
    {115550, {0, 0, 2, 0, 4, 2, 13, 0, 0, 0, 4, 0, 7}}, // 36
    {118650, {0, 0, 2, 3, 5, 7, 8, 2, 0, 1, 5, 2, 0}},  // 37
    {121950, {0, 0, 0, 0, 5, 4, 11, 0, 0, 0, 5, 2, 5}}, // 38
    {125450, {0, 2, 2, 0, 6, 5, 10, 0, 1, 0, 6, 0, 2}}, // 39
    {129050, {0, 0, 0, 0, 3, 5, 15, 0, 0, 0, 9, 0, 5}}, // 40
    {132550, {0, 0, 0, 0, 2, 4, 13, 1, 0, 1, 6, 0, 8}}, // 41
    {135556, {4, 0, 4, 7, 1, 4, 6, 1, 2, 2, 0, 0, 4}},  // 42
    {138156, {4, 1, 2, 2, 6, 4, 4, 0, 1, 1, 5, 0, 0}},  // 43
    {142158, {1, 0, 0, 4, 6, 3, 10, 1, 0, 1, 0, 0, 8}}, // 44
    {148056, {0, 0, 0, 0, 3, 4, 14, 1, 0, 2, 3, 2, 6}}, // 45
};

// The rope's top, where every line of the claw starts, and the sweep the player can aim in.
constexpr double kRopeX = 469;
// The rope hangs 43 points above kFieldTop, so each ray starts outside the field and enters it
// from above.
constexpr double kRopeY = 543;
// Degrees to either side of straight down. It has to stay below 90, because rayAt divides by the
// cosine of the angle.
constexpr double kSweepDegrees = 78;
// Degrees between two tested rays, and also the amount one ray adds to a window. A gap narrower
// than this can fall between two rays and go unseen.
constexpr double kSweepStep = 0.01;
// The rope is not quite centred: it has 469 points of field on its left and 491 on its right.
constexpr double kFieldWidth = 960;
// The ground strip covers the screen above this height; the claw turns back at the other
// three edges.
constexpr double kFieldTop = 500;

// Both mouse operations walk between (x, y) and (toX, toY). Whatever fails this test is treated as
// lying still, barrels included.
bool isMouse(const Placement& p) {
    return p.operation == Placement::Mouse || p.operation == Placement::MouseDiamond;
}

// For barrels and mice the operation alone decides the kind and the placement's kind field is not
// read. Only a still placement is taken at its word, so its kind may turn out to be unknown or not
// a still one.
typeTarget kindOf(const Placement& p) {
    switch (p.operation) {
    case Placement::Tnt:
        return kTargetTnt;
    case Placement::Mouse:
        return kTargetMouse;
    case Placement::MouseDiamond:
        return kTargetMouseDiamond;
    case Placement::Still:
        break;
    }
    return p.kind;
}

// The order of the two tests matters: targetKind is asked only about a kind that isTargetKind
// accepts.
bool isStillKind(typeTarget kind) {
    return isTargetKind(kind) && targetKind(kind).body == TargetBody::Still;
}

// Whether the claw meets the target by its picture's rectangle rather than a circle.
bool isBox(const Placement& p) {
    // An unknown kind counts as not boxed, so it is handled as a circle, and hitRadius gives that
    // circle the radius 0.
    const typeTarget kind = kindOf(p);
    return isTargetKind(kind) && targetKind(kind).shape == HitShape::Box;
}

// Levels whose layouts are given as they stand; every other level is ours to arrange.
constexpr int kGivenLevels[] = {1, 4, 7, 45};

// Names a placement by its place in the layout counted from 1, so index 0 reads "#1", which
// matches the order of the level's table.
std::string describe(std::span<const Placement> layout, std::size_t index) {
    const Placement& p = layout[index];
    char text[128];
    const int length = std::snprintf(text, sizeof text, "#%zu %s (%d, %d)", index + 1,
                                     kindName(kindOf(p)), p.x, p.y);
    // snprintf returns the length it wanted, or a negative number on failure. The walk's end is
    // appended only when the first part fitted whole; otherwise text + length would point outside
    // the buffer.
    if (isMouse(p) && length > 0 && static_cast<std::size_t>(length) < sizeof text) {
        std::snprintf(text + length, sizeof text - length, " to (%d, %d)", p.toX, p.toY);
    }
    return text;
}

// The rectangle a lying target's picture covers, in screen points.
struct Box {
    double left, bottom, right, top;
};

// The placement's point is the centre of its picture, so half the size goes to each side. An
// unknown kind has size zero and shrinks to that single point.
Box pictureBox(const Placement& p) {
    const FrameSize size = pictureSize(kindOf(p));
    return {p.x - size.width / 2.0, p.y - size.height / 2.0, p.x + size.width / 2.0,
            p.y + size.height / 2.0};
}

// How far two intervals overlap; zero or less when they only touch or lie apart.
double intervalOverlap(double low1, double high1, double low2, double high2) {
    // The overlap runs from the larger low end to the smaller high end: 0..10 and 6..20 give 10 -
    // 6 = 4, while 0..10 and 15..20 give 10 - 15 = -5, a gap of 5.
    return std::min(high1, high2) - std::max(low1, low2);
}

// How deep the hit shapes of two lying targets overlap (circles, a barrel's rectangle);
// zero or less when they only touch or lie apart.
double overlapDepth(const Placement& a, const Placement& b) {
    const bool boxA = isBox(a);
    const bool boxB = isBox(b);
    if (boxA && boxB) {
        const Box ba = pictureBox(a);
        const Box bb = pictureBox(b);
        // Rectangles overlap only if they do so on both axes, so the smaller figure decides: 8
        // across and -3 in height means they lie apart.
        return std::min(intervalOverlap(ba.left, ba.right, bb.left, bb.right),
                        intervalOverlap(ba.bottom, ba.top, bb.bottom, bb.top));
    }
    if (boxA || boxB) {
        const Placement& circle = boxA ? b : a;
        const Box box = pictureBox(boxA ? a : b);
        // Clamping the centre to the rectangle gives the rectangle's nearest point. A centre
        // inside the rectangle is its own nearest point, so the distance is 0 and the depth is the
        // full radius.
        const double nearX = std::clamp<double>(circle.x, box.left, box.right);
        const double nearY = std::clamp<double>(circle.y, box.bottom, box.top);
        return hitRadius(kindOf(circle)) - std::hypot(circle.x - nearX, circle.y - nearY);
    }
    // Radii of 20 and 15 with centres 30 apart give a depth of 5; at 35 apart the circles touch
    // and the depth is 0.
    return hitRadius(kindOf(a)) + hitRadius(kindOf(b)) - std::hypot(a.x - b.x, a.y - b.y);
}

// Two mice meet when their pictures' paths cross: lanes closer than a mouse's picture is
// high whose stretches come closer than a mouse's picture is wide.
bool walksMeet(const Placement& a, const Placement& b) {
    // The negated overlap is positive when the stretches lie apart and negative when they share
    // ground. Ends are sorted first, since a mouse may walk in either direction.
    const auto gap = [](int a1, int a2, int b1, int b2) {
        return -intervalOverlap(std::min(a1, a2), std::max(a1, a2), std::min(b1, b2),
                                std::max(b1, b2));
    };
    const FrameSize sa = pictureSize(kindOf(a));
    const FrameSize sb = pictureSize(kindOf(b));
    // Half of each picture reaches out from its path, hence the average of the two sizes. With
    // pictures 30 high, lanes 20 apart are too close, while lanes exactly 30 apart pass. Both axes
    // must be too close for a meeting.
    return gap(a.y, a.toY, b.y, b.toY) < (sa.height + sb.height) / 2 &&
           gap(a.x, a.toX, b.x, b.toX) < (sa.width + sb.width) / 2;
}

struct Ray {
    double dx, dy; // unit direction
    double exitAt; // distance from the rope's top at which the claw leaves the field
};

// Zero degrees points straight down and positive angles swing to the left. The exit is the nearest
// of the bottom and the side the ray leans towards: at 45 degrees the bottom is about 768 away and
// the left edge about 663, so 663 counts. A ray with no sideways part skips the side test and its
// division by zero.
Ray rayAt(double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    Ray ray{-std::sin(a), -std::cos(a), kRopeY / std::cos(a)};
    if (ray.dx < 0) {
        ray.exitAt = std::min(ray.exitAt, kRopeX / -ray.dx);
    } else if (ray.dx > 0) {
        ray.exitAt = std::min(ray.exitAt, (kFieldWidth - kRopeX) / ray.dx);
    }
    return ray;
}

// Distance along the ray at which it enters the circle, if it does.
std::optional<double> enterCircle(const Ray& ray, double x, double y, double radius) {
    const double vx = x - kRopeX;
    const double vy = y - kRopeY;
    // The projection of the centre onto the ray. By Pythagoras, what is left of the squared
    // distance is the squared offset of the centre from the ray's line; this relies on the
    // direction having length 1.
    const double along = vx * ray.dx + vy * ray.dy;
    const double across2 = vx * vx + vy * vy - along * along;
    // Turns away circles behind the rope and those the line misses. It also keeps the root below
    // from getting a negative number. A ray that just grazes the circle counts as a hit.
    if (along <= 0 || across2 > radius * radius) {
        return std::nullopt;
    }
    return along - std::sqrt(radius * radius - across2);
}

// Distance along the ray at which it enters the picture's rectangle of a boxed target (a
// barrel), if it does.
std::optional<double> enterBox(const Ray& ray, const Placement& p) {
    // The ray is cut down to the stretch that lies between the box's sides on both axes. Starting
    // at 0 leaves out anything behind the rope, since a box there ends at a negative distance.
    double enter = 0;
    double leave = 1e9;
    const double origin[2] = {kRopeX, kRopeY};
    const double dir[2] = {ray.dx, ray.dy};
    const Box box = pictureBox(p);
    const double low[2] = {box.left, box.bottom};
    const double high[2] = {box.right, box.top};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray almost parallel to an axis, such as the one straight down, can not be divided by
        // that part of its direction. It then either runs between those two sides all the way or
        // misses the box.
        if (std::abs(dir[axis]) < 1e-12) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return std::nullopt;
            }
            continue;
        }
        double t0 = (low[axis] - origin[axis]) / dir[axis];
        double t1 = (high[axis] - origin[axis]) / dir[axis];
        // Against a negative direction the high side is met first. Straight down onto a box from y
        // 200 to 240, the low side is at 343 and the high side at 303, so they are swapped and the
        // entry is 303.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    if (enter > leave) {
        return std::nullopt;
    }
    return enter;
}

// A mouse may be anywhere on its walk: the nearest place of the walk to where the ray
// crosses the walk's height.
std::optional<double> enterMouse(const Ray& ray, const Placement& p) {
    const double lowX = std::min(p.x, p.toX);
    const double highX = std::max(p.x, p.toX);
    const double y = (p.y + p.toY) / 2.0;
    // The walk is treated as level at its mean height. Both the height difference and ray.dy are
    // negative for a walk below the rope, which makes the distance positive.
    const double along = (y - kRopeY) / ray.dy;
    const double crossX = kRopeX + ray.dx * along;
    // When the crossing falls within the walk, the circle is centred on the ray and is entered one
    // radius earlier. Beyond the walk's end the circle stays at that end, so the ray may still
    // catch its rim.
    return enterCircle(ray, std::clamp(crossX, lowX, highX), y, hitRadius(kindOf(p)));
}

// Mice are sorted out first because they are tested along their whole walk; the other two tests
// assume a fixed place.
std::optional<double> enter(const Ray& ray, const Placement& p) {
    if (isMouse(p)) {
        return enterMouse(ray, p);
    }
    if (isBox(p)) {
        return enterBox(ray, p);
    }
    return enterCircle(ray, p.x, p.y, hitRadius(p.kind));
}

// The degrees of sweep in which each target is met first while only the lying targets in
// `present` stop the claw.
std::vector<float> windowsAmong(std::span<const Placement> layout,
                                const std::vector<bool>& present) {
    std::vector<float> windows(layout.size(), 0);
    // Both ends of the sweep are included, so 2 * 78 / 0.01 = 15600 steps test 15601 angles.
    // Rounding guards against a quotient just under the whole number, which a plain cast would cut
    // short.
    const int steps = static_cast<int>(std::lround(2 * kSweepDegrees / kSweepStep));
    for (int step = 0; step <= steps; ++step) {
        const Ray ray = rayAt(-kSweepDegrees + step * kSweepStep);
        // The nearest stop on this ray: first the edge of the field, then any lying target in
        // front of it. Mice do not shorten it, as they may be elsewhere on their walk. It must be
        // settled over the whole layout before any target is credited.
        double block = ray.exitAt;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (present[i] && !isMouse(layout[i])) {
                if (const auto at = enter(ray, layout[i])) {
                    block = std::min(block, *at);
                }
            }
        }
        for (std::size_t i = 0; i < layout.size(); ++i) {
            const auto at = present[i] ? enter(ray, layout[i]) : std::nullopt;
            // Equality is needed: the nearest lying target has exactly the distance stored in
            // block and would otherwise miss its own window. One ray can credit several targets,
            // such as a mouse and the stone behind it.
            if (at && *at <= block) {
                windows[i] += static_cast<float>(kSweepStep);
            }
        }
    }
    return windows;
}

// Expects one entry in reach for each placement, in layout order, as reachTargets returns them.
// Round 0 is the default that remains when no round took the target.
std::vector<std::string> reachBreaks(std::span<const Placement> layout,
                                     const std::vector<Reach>& reach) {
    std::vector<std::string> breaks;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (reach[i].round == 0) {
            breaks.push_back("reach: " + describe(layout, i) + " is out of the claw's reach");
        }
    }
    return breaks;
}

} // namespace

LevelExpectation expectedLevel(int level) {
    assert(level >= 1 && level <= kLevelCount && "levels are numbered 1 to 45");
    const Row& row = kDesign[level - 1];
    LevelExpectation expected{row.goal, {}};
    // Moves each number from its design column to its kind's own index: column 8 of level 1 holds
    // 2, which becomes the count of kTargetTreasureBag.
    for (int column = 0; column < kTargetKindCount; ++column) {
        expected.counts[kColumnKind[column]] = row.columns[column];
    }
    return expected;
}

bool isGivenLevel(int level) {
    return std::find(std::begin(kGivenLevels), std::end(kGivenLevels), level) !=
           std::end(kGivenLevels);
}

int goalIncrement(int level) {
    // Level 1 has no row before it and so rises from 0. Level 2 rises by 1195 - 650 = 545.
    const int before = level > 1 ? expectedLevel(level - 1).goal : 0;
    return expectedLevel(level).goal - before;
}

const char* frameName(typeTarget kind) {
    return isTargetKind(kind) ? targetKind(kind).frame : "";
}

FrameSize frameSize(typeTarget kind) {
    if (!isTargetKind(kind)) {
        return {};
    }
    return {targetKind(kind).frameWidth, targetKind(kind).frameHeight};
}

FrameSize pictureSize(typeTarget kind) {
    const FrameSize frame = frameSize(kind);
    // The scale falls back to 0 for an unknown kind, in step with the zero size from frameSize.
    const float scale = isTargetKind(kind) ? targetKind(kind).scale : 0;
    return {frame.width * scale, frame.height * scale};
}

// The kind's rule is given the plain frame width, not the scaled width from pictureSize.
float hitRadius(typeTarget kind) {
    return isTargetKind(kind) ? targetKind(kind).hitRadius(targetKind(kind).frameWidth) : 0;
}

// A bag has no single worth, so the mean of its draw is used in place of the kind's value. An
// unknown kind adds nothing.
double expectedValue(typeTarget kind) {
    if (kind == kTargetTreasureBag) {
        return kTreasureBag.meanMoney();
    }
    return isTargetKind(kind) ? targetKind(kind).value : 0;
}

// The fallback text lets describe print a line even for a placement whose kind is wrong.
const char* kindName(typeTarget kind) {
    return isTargetKind(kind) ? targetKind(kind).name : "unknown kind";
}

std::vector<std::string> checkCounts(std::span<const Placement> layout,
                                     const LevelExpectation& expected) {
    std::array<int, kTargetKindCount> counts{};
    std::vector<std::string> breaks;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const typeTarget kind = kindOf(layout[i]);
        // Such a placement is reported and left uncounted. This also keeps an unknown kind from
        // being used as an index into counts. The kind it was meant to be can then show up as a
        // count break too.
        if (layout[i].operation == Placement::Still && !isStillKind(kind)) {
            breaks.push_back("kind: " + describe(layout, i) + " is not a still kind");
            continue;
        }
        ++counts[kind];
    }
    for (int kind = 0; kind < kTargetKindCount; ++kind) {
        if (counts[kind] != expected.counts[kind]) {
            breaks.push_back("count: " + std::to_string(counts[kind]) + " " +
                             kindName(static_cast<typeTarget>(kind)) + ", designed " +
                             std::to_string(expected.counts[kind]));
        }
    }
    return breaks;
}

std::vector<std::string> checkBounds(std::span<const Placement> layout) {
    std::vector<std::string> breaks;
    const auto outside = [](int v, int low, int high) {
        return v < low || v > high;
    };
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const Placement& p = layout[i];
        bool broken = false;
        if (isMouse(p)) {
            // The limits themselves are allowed. Both ends of the walk are tested, their heights
            // may differ by up to 5, and a walk whose ends share the same x is broken because it
            // goes nowhere.
            broken = outside(p.y, 40, 442) || outside(p.toY, 40, 442) || outside(p.x, -110, 1130) ||
                     outside(p.toX, -110, 1130) || std::abs(p.y - p.toY) > 5 || p.x == p.toX;
        } else if (p.operation == Placement::Tnt) {
            broken = outside(p.x, 19, 960) || outside(p.y, 13, 424);
        } else {
            broken = outside(p.x, 0, 985) || outside(p.y, 12, 450);
        }
        if (broken) {
            breaks.push_back("bounds: " + describe(layout, i));
        }
    }
    return breaks;
}

std::vector<std::string> checkEdges(std::span<const Placement> layout) {
    std::vector<std::string> breaks;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (isMouse(layout[i])) {
            continue; // mice walk in from beyond the sides
        }
        const Box box = pictureBox(layout[i]);
        // Each edge is tested on its own, so a picture stuck in a corner gives two lines. A
        // picture that ends exactly on an edge is not cut.
        const std::pair<bool, const char*> edges[] = {
            {box.left < 0, "left"},
            {box.right > kFieldWidth, "right"},
            {box.bottom < 0, "bottom"},
            {box.top > kFieldTop, "top"},
        };
        for (const auto& [cut, edge] : edges) {
            if (cut) {
                breaks.push_back("edge: " + describe(layout, i) + " is cut by the " + edge +
                                 " edge");
            }
        }
    }
    return breaks;
}

std::vector<std::string> checkOverlaps(std::span<const Placement> layout) {
    std::vector<std::string> breaks;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // Starting after i visits each pair once and keeps a target from being compared with
        // itself.
        for (std::size_t j = i + 1; j < layout.size(); ++j) {
            const Placement& a = layout[i];
            const Placement& b = layout[j];
            const std::string pair = describe(layout, i) + " and " + describe(layout, j);
            if (isMouse(a) && isMouse(b)) {
                if (walksMeet(a, b)) {
                    breaks.push_back("overlap: " + pair + " walk into each other");
                }
            } else if (!isMouse(a) && !isMouse(b)) {
                const double depth = overlapDepth(a, b);
                // Depth 0 means touching, which is allowed, so only a positive depth is a break.
                if (depth > 0) {
                    char text[32];
                    std::snprintf(text, sizeof text, " by %.1f", depth);
                    breaks.push_back("overlap: " + pair + text);
                }
            }
            // A mouse passes behind whatever lies on its way: it is drawn beneath it.
        }
    }
    return breaks;
}

std::vector<Reach> reachTargets(std::span<const Placement> layout) {
    std::vector<Reach> reach(layout.size());
    std::vector<bool> present(layout.size(), true);
    for (int round = 1;; ++round) {
        // Windows are worked out for the whole round before anything is taken away, so a target
        // removed below does not open the view for a later one in the same round.
        const std::vector<float> windows = windowsAmong(layout, present);
        bool found = false;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (present[i] && windows[i] > 0) {
                reach[i] = {round, windows[i]};
                present[i] = false;
                found = true;
            }
        }
        // Each round that goes on removes at least one target, so the loop ends after at most one
        // round more than there are targets. Those still present keep round 0. An empty layout
        // returns at once.
        if (!found) {
            return reach;
        }
    }
}

// Runs the whole sweep by itself. checkLevel calls reachTargets directly instead, because it needs
// the rounds and windows as well as the breaks.
std::vector<std::string> checkReach(std::span<const Placement> layout) {
    return reachBreaks(layout, reachTargets(layout));
}

double fieldMoney(std::span<const Placement> layout) {
    double money = 0;
    for (const Placement& p : layout) {
        money += expectedValue(kindOf(p));
    }
    return money;
}

LevelReport checkLevel(int level, std::span<const Placement> layout,
                       const LevelExpectation& expected) {
    LevelReport report;
    report.level = level;
    report.placements = static_cast<int>(layout.size());
    report.fieldMoney = fieldMoney(layout);
    // The rise comes from the design table for this level number, not from expected.goal, so level
    // must be valid even when a caller passes its own expectation.
    report.goalIncrement = goalIncrement(level);
    const std::vector<Reach> reach = reachTargets(layout);
    // A given level can not be rearranged: what it shows is noted, not held against it.
    std::vector<std::string> placing = checkEdges(layout);
    const std::vector<std::string> overlaps = checkOverlaps(layout);
    placing.insert(placing.end(), overlaps.begin(), overlaps.end());
    if (isGivenLevel(level)) {
        // Moves the edge and overlap lines into given and leaves placing empty, so the loop below
        // adds none of them to the breaks. This has to happen before that loop. Counts, bounds and
        // reach still bind a given level.
        report.given = std::exchange(placing, {});
    }
    for (const auto& rule : {checkCounts(layout, expected), checkBounds(layout), placing,
                             reachBreaks(layout, reach)}) {
        report.breaks.insert(report.breaks.end(), rule.begin(), rule.end());
    }
    // Starts at the full sweep of 156 degrees, which no single window should usefully exceed, and
    // keeps that value when nothing is in sight in round 1.
    report.narrowestWindow = static_cast<float>(2 * kSweepDegrees);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // Only targets in sight from the start count towards the narrowest aim. Later rounds are
        // listed as hidden, and round 0 is already among the breaks.
        if (reach[i].round == 1) {
            report.narrowestWindow = std::min(report.narrowestWindow, reach[i].window);
        } else if (reach[i].round > 1) {
            report.hidden.push_back("hidden: " + describe(layout, i) +
                                    " comes into sight in round " + std::to_string(reach[i].round) +
                                    ", once the targets in front are taken");
        }
    }
    return report;
}

std::string formatReport(const LevelReport& report) {
    char head[160];
    // snprintf cuts the line to the buffer if it grows too long. The factor compares the field's
    // money with the goal's rise: 1300 on the field against a rise of 650 prints 2.00x.
    std::snprintf(head, sizeof head,
                  "level %2d: %2d placements, field money %6.0f, goal rise %5d (%4.2fx), "
                  "narrowest aim %.2f deg: %s\n",
                  report.level, report.placements, report.fieldMoney, report.goalIncrement,
                  report.fieldMoney / report.goalIncrement, report.narrowestWindow,
                  report.ok() ? "ok" : "BROKEN");
    std::string text = head;
    for (const std::string& line : report.breaks) {
        text += "    " + line + "\n";
    }
    for (const std::string& line : report.given) {
        text += "    " + line + " (the level is kept as given)\n";
    }
    for (const std::string& line : report.hidden) {
        text += "    " + line + "\n";
    }
    return text;
}

} // namespace levelcheck
