/*
 * Checks the conversion between design points, with y up, and surface pixels, with y down, for
 * both ways of fitting the picture. Tables of cases pair a design point with the pixel it must
 * land on, and one shared helper checks each pair in both directions. The proportional cases also
 * state the picture's rectangle between its bars. Single tests cover an empty surface and points
 * on a bar.
 */
#include "engine/sdl/FitMapping.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace eng {
namespace {

struct MappingCase {
    const char* name;
    Size design;
    Size surface;
    Vec2 designPoint;
    Vec2 surfacePoint;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct. A failure then shows the case's name.
void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

// GoogleTest accepts only letters, digits and underscores here, and each name must be unique
// within its suite.
std::string caseName(const ::testing::TestParamInfo<MappingCase>& param) {
    return param.param.name;
}

// Each direction starts from the table's own values, so equal mistakes in both cannot cancel out
// as they would in a round trip.
void expectMapsBothWays(const FitMapping& mapping, const MappingCase& c) {
    const Vec2 onSurface = mapping.toSurface(c.designPoint);
    EXPECT_FLOAT_EQ(onSurface.x, c.surfacePoint.x);
    EXPECT_FLOAT_EQ(onSurface.y, c.surfacePoint.y);
    const Vec2 back = mapping.toDesign(c.surfacePoint);
    EXPECT_FLOAT_EQ(back.x, c.designPoint.x);
    EXPECT_FLOAT_EQ(back.y, c.designPoint.y);
}

class ExactFitMappingTest : public ::testing::TestWithParam<MappingCase> {};

// For WideLowWindow, x is 96 × 1000 / 960 = 100, and y is 64 × 400 / 640 = 40 up from the bottom,
// which is row 360.
TEST_P(ExactFitMappingTest, StretchesBothAxesAndFlipsY) {
    const MappingCase& c = GetParam();
    const FitMapping mapping(c.design, c.surface);
    expectMapsBothWays(mapping, c);
    // The stretched picture fills the surface, so even the corner cases, right on its edge, count
    // as on it.
    EXPECT_TRUE(mapping.isOnPicture(c.surfacePoint));
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, ExactFitMappingTest,
    ::testing::Values(
        // Same size: only y flips.
        MappingCase{"OriginSameSize", {960, 640}, {960, 640}, {0, 0}, {0, 640}},
        MappingCase{"FarCornerSameSize", {960, 640}, {960, 640}, {960, 640}, {960, 0}},
        // A retina window: twice the pixels.
        MappingCase{"DoubleDensity", {960, 640}, {1920, 1280}, {480, 160}, {960, 960}},
        // A window of another shape: each axis stretches on its own.
        MappingCase{"SquareWindow", {960, 640}, {640, 640}, {480, 320}, {320, 320}},
        MappingCase{"WideLowWindow", {960, 640}, {1000, 400}, {96, 64}, {100, 360}}),
    caseName);

TEST(ExactFitMappingEmpty, MapsEverythingToTheOriginWithoutDividingByZero) {
    const FitMapping mapping({960, 640}, {0, 0});
    const Vec2 design = mapping.toDesign({10, 10});
    EXPECT_FLOAT_EQ(design.x, 0);
    EXPECT_FLOAT_EQ(design.y, 0);
}

// Kept in proportion: the picture's place on the surface, and a design point with where it
// lands on that surface.
struct ProportionCase {
    MappingCase mapping;
    // Left, top, width and height in surface pixels.
    Rect picture;
};

void PrintTo(const ProportionCase& c, std::ostream* os) {
    *os << c.mapping.name;
}

class KeepProportionsMappingTest : public ::testing::TestWithParam<ProportionCase> {};

// One scale serves both axes, the smaller of the two ratios. For 1366 × 768 that is 768 / 640 =
// 1.2, so the picture is 1152 wide, each bar is (1366 - 1152) / 2 = 107, and the far corner lands
// on 1259.
TEST_P(KeepProportionsMappingTest, ScalesAlikeCentredBetweenBars) {
    const ProportionCase& c = GetParam();
    const FitMapping mapping(c.mapping.design, c.mapping.surface, Fit::KeepProportions);
    EXPECT_EQ(mapping.getPicture(), c.picture);
    expectMapsBothWays(mapping, c.mapping);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, KeepProportionsMappingTest,
    ::testing::Values(
        // A 3:2 window has no bars: the same as the exact fit.
        ProportionCase{{"SameShape", {960, 640}, {1440, 960}, {480, 160}, {720, 720}},
                       {0, 0, 1440, 960}},
        // 16:9: bars left and right (the design's lower-left corner, then its centre).
        ProportionCase{{"FullHdCorner", {960, 640}, {1920, 1080}, {0, 0}, {150, 1080}},
                       {150, 0, 1620, 1080}},
        ProportionCase{{"FullHdCentre", {960, 640}, {1920, 1080}, {480, 320}, {960, 540}},
                       {150, 0, 1620, 1080}},
        ProportionCase{{"LaptopFarCorner", {960, 640}, {1366, 768}, {960, 640}, {1259, 0}},
                       {107, 0, 1152, 768}},
        // Taller than 3:2: bars above and below.
        ProportionCase{{"Square", {960, 640}, {960, 960}, {960, 0}, {960, 800}},
                       {0, 160, 960, 640}},
        ProportionCase{{"Portrait", {960, 640}, {480, 800}, {480, 320}, {240, 400}},
                       {0, 240, 480, 320}}),
    [](const ::testing::TestParamInfo<ProportionCase>& param) {
        return std::string(param.param.mapping.name);
    });

// The scale is 1080 / 640 = 1.6875, so the picture spans x = 150 to 1770, both ends included.
TEST(KeepProportionsMapping, APointOnABarIsOffThePictureAndOutsideTheDesign) {
    const FitMapping mapping({960, 640}, {1920, 1080}, Fit::KeepProportions);
    const struct {
        Vec2 surface;
        bool onPicture;
    } points[] = {{{0, 540}, false},   {{149, 540}, false},  {{150, 540}, true},
                  {{1770, 540}, true}, {{1771, 540}, false}, {{1919, 0}, false}};
    for (const auto& point : points) {
        EXPECT_EQ(mapping.isOnPicture(point.surface), point.onPicture) << point.surface.x;
        const Vec2 design = mapping.toDesign(point.surface);
        // toDesign does not clamp: pixel 149 gives about -0.59. Only x is checked, as the bars
        // here are at the left and right.
        EXPECT_EQ(design.x >= 0 && design.x <= 960, point.onPicture) << point.surface.x;
    }
}

} // namespace
} // namespace eng
