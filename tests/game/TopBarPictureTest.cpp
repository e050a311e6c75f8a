// The play screen's top bar as the window draws it (the desktop renderer into memory, the
// game's own font): each value's figures sit centred in the cream slot of its board however
// long the value is, and in the last ten seconds the warning covers the time slot with the
// figures light on it.
#include "GameFixture.h"
#include "engine/Label.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextMeasurer.h"

#include <SDL_image.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct Span {
    int first = 0; // rows from the top, both included
    int last = 0;
    float centre() const { return (first + last) / 2.0f; }
};

struct ValueSlot {
    const char* name;
    int edgeColumn; // a column inside the slot, clear of the figures
    int upperRow;   // a row from the top inside the slot
    int figureLeft; // the columns the figures may take
    int figureRight;
};

// The four values, in screen pixels (one design point each, rows from the top).
const ValueSlot kMoney = {"money", 121, 30, 130, 212};
const ValueSlot kGoal = {"goal", 121, 80, 130, 212};
const ValueSlot kLevel = {"level", 774, 34, 775, 815};
const ValueSlot kTime = {"time", 774, 84, 775, 815};

class TopBarPictureTest : public GameTest {
protected:
    TopBarPictureTest()
        : GameTest({.needsPackage = "the top bar is drawn from the asset package"}) {}
    void SetUp() override {
        eng::Label::setTextMeasurer(std::make_shared<eng::SdlTextMeasurer>());
        GameTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        mBackend = eng::SdlRenderBackend::createOffscreen(960, 640);
        ASSERT_NE(mBackend, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        GameTest::TearDown();
        eng::Label::setTextMeasurer(nullptr);
    }

    void shoot() {
        eng::Director::getInstance().drawScene(*mBackend);
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("nr-top-bar-" + std::to_string(::getpid()) + ".png"))
                                     .string();
        ASSERT_TRUE(mBackend->saveScreenshot(path));
        eng::SurfacePtr loaded(IMG_Load(path.c_str()));
        std::filesystem::remove(path);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        mShot.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_NE(mShot, nullptr);
    }
    SDL_Color at(int x, int y) const {
        const Uint32 value = static_cast<const Uint32*>(mShot->pixels)[y * mShot->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(value, mShot->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // The run of slot rows through `slot.upperRow` down its edge column: cream, or the
    // warning's red once it covers the slot.
    Span slotRows(const ValueSlot& slot, bool (*inSlot)(SDL_Color)) const {
        Span rows{slot.upperRow, slot.upperRow};
        while (rows.first > 0 && inSlot(at(slot.edgeColumn, rows.first - 1))) {
            --rows.first;
        }
        while (rows.last < 639 && inSlot(at(slot.edgeColumn, rows.last + 1))) {
            ++rows.last;
        }
        return rows;
    }
    // The rows holding pixels of the figures' own colour within the slot's rows.
    std::optional<Span> figureRows(const ValueSlot& slot, Span within,
                                   bool (*isFigure)(SDL_Color)) const {
        std::optional<Span> rows;
        for (int y = within.first; y <= within.last; ++y) {
            for (int x = slot.figureLeft; x <= slot.figureRight; ++x) {
                if (isFigure(at(x, y))) {
                    rows = rows ? Span{rows->first, y} : Span{y, y};
                    break;
                }
            }
        }
        return rows;
    }

    // The cream run along `row` through the slot's edge column: the slot's own columns.
    Span slotColumns(const ValueSlot& slot, int row) const {
        Span columns{slot.edgeColumn, slot.edgeColumn};
        while (columns.first > 0 && cream(at(columns.first - 1, row))) {
            --columns.first;
        }
        while (columns.last < 959 && cream(at(columns.last + 1, row))) {
            ++columns.last;
        }
        return columns;
    }
    // The columns holding figure pixels within the slot's rows, looked for a little past
    // both ends of the slot (its rim and the board around it, clear of the board's words).
    Span figureColumns(Span rows, Span slotColumns) const {
        constexpr int kBeyond = 12;
        Span inked{slotColumns.last + kBeyond, slotColumns.first - kBeyond};
        for (int x = slotColumns.first - kBeyond; x <= slotColumns.last + kBeyond; ++x) {
            for (int y = rows.first; y <= rows.last; ++y) {
                if (caption(at(x, y))) {
                    inked.first = std::min(inked.first, x);
                    inked.last = std::max(inked.last, x);
                }
            }
        }
        return inked;
    }

    static bool cream(SDL_Color c) { return c.r > 225 && c.g > 205 && c.b > 150; }
    static bool reddish(SDL_Color c) { return c.r > 180 && c.r - c.g > 60 && c.r - c.b > 60; }
    static bool caption(SDL_Color c) {
        return std::abs(c.r - 41) < 30 && std::abs(c.g - 50) < 30 && std::abs(c.b - 33) < 30;
    }
    static bool light(SDL_Color c) { return c.r > 235 && c.g > 235 && c.b > 235; }

    std::unique_ptr<eng::SdlRenderBackend> mBackend;
    eng::SurfacePtr mShot;
};

TEST_F(TopBarPictureTest, EveryValueIsCentredInItsSlot) {
    // The largest money the game holds, the largest goal and the last level, as well as the
    // first level's small values: a long value is drawn smaller, never past its slot.
    for (const char* script : {"frames 30\n", "money 1000000000\nlevel 45\nframes 31\n"}) {
        SCOPED_TRACE(script);
        ASSERT_NO_FATAL_FAILURE(run(script));
        shoot();
        for (const ValueSlot& slot : {kMoney, kGoal, kLevel, kTime}) {
            ASSERT_TRUE(cream(at(slot.edgeColumn, slot.upperRow))) << slot.name;
            const Span rows = slotRows(slot, cream);
            EXPECT_GE(rows.last - rows.first, 22) << slot.name << ": the slot is found whole";
            const std::optional<Span> figures = figureRows(slot, rows, caption);
            ASSERT_TRUE(figures) << slot.name << ": no figures in the slot";
            EXPECT_NEAR(figures->centre(), rows.centre(), 1.5)
                << slot.name << ": figures on rows " << figures->first << " to " << figures->last
                << ", slot on rows " << rows.first << " to " << rows.last;
            EXPECT_GT(figures->first, rows.first) << slot.name << ": the figures stay in the slot";
            EXPECT_LT(figures->last, rows.last) << slot.name << ": the figures stay in the slot";
            const Span columns = slotColumns(slot, rows.first + 1);
            const Span inked = figureColumns(rows, columns);
            EXPECT_GE(inked.first, columns.first + 3)
                << slot.name << ": the figures run into the slot's left end";
            EXPECT_LE(inked.last, columns.last - 3)
                << slot.name << ": the figures run into the slot's right end";
        }
    }
}

TEST_F(TopBarPictureTest, TheLastSecondsWarningCoversTheTimeSlotUnderLightFigures) {
    ASSERT_NO_FATAL_FAILURE(run("frames 30\n"));
    shoot();
    const Span slot = slotRows(kTime, cream);
    const eng::Node* warning = GameScene::running()->getLayerWarningTime();
    runUntil([warning] { return warning->isVisible(); }, 60 * 52, "the last seconds' warning");
    shoot();
    // The slot is red out to its ends on either side of the figure (one figure: 9).
    const int middle = static_cast<int>(slot.centre());
    for (int x = kTime.edgeColumn - 2; x <= kTime.figureRight + 2; ++x) {
        if (x < 785 || x > 805) {
            EXPECT_TRUE(reddish(at(x, middle))) << "column " << x;
        }
    }
    const Span red = slotRows(kTime, reddish);
    EXPECT_NEAR(red.first, slot.first, 2);
    EXPECT_NEAR(red.last, slot.last, 2);
    const std::optional<Span> figures = figureRows(kTime, red, light);
    ASSERT_TRUE(figures) << "no light figures on the warning";
    EXPECT_NEAR(figures->centre(), slot.centre(), 1.5);
    EXPECT_FALSE(figureRows(kTime, red, caption)) << "dark figures on the warning";
}

} // namespace
