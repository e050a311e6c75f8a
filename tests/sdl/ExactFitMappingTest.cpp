/*
 * Checks the mapping between design points, with y up, and surface pixels, with y down. Each table
 * row is one parameterized case giving a pair of matching points, which is tried in both
 * directions. A separate test covers a surface of no size.
 */
#include "engine/sdl/ExactFitMapping.h"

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

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

class ExactFitMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ExactFitMappingTest, StretchesBothAxesAndFlipsY) {
    const MappingCase& c = GetParam();
    const ExactFitMapping mapping(c.design, c.surface);
    const Vec2 onSurface = mapping.toSurface(c.designPoint);
    EXPECT_FLOAT_EQ(onSurface.x, c.surfacePoint.x);
    EXPECT_FLOAT_EQ(onSurface.y, c.surfacePoint.y);
    // Starts from the table's surface point, not from onSurface, so an error in toSurface cannot
    // cancel out here.
    const Vec2 back = mapping.toDesign(c.surfacePoint);
    EXPECT_FLOAT_EQ(back.x, c.designPoint.x);
    EXPECT_FLOAT_EQ(back.y, c.designPoint.y);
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
    [](const ::testing::TestParamInfo<MappingCase>& param) {
        // The name becomes part of the test's name, so it must be unique in the table and hold
        // only letters, digits and underscores.
        return std::string(param.param.name);
    });

TEST(ExactFitMappingEmpty, MapsEverythingToTheOriginWithoutDividingByZero) {
    // Mapping back divides by the surface size, which is zero here; the expected answer is the
    // origin.
    const ExactFitMapping mapping({960, 640}, {0, 0});
    const Vec2 design = mapping.toDesign({10, 10});
    EXPECT_FLOAT_EQ(design.x, 0);
    EXPECT_FLOAT_EQ(design.y, 0);
}

} // namespace
} // namespace eng
