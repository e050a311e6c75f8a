// The engine's scene graph drawn through the window's renderer, in software, into memory:
// pixel probes check that what the node tree says is what the player sees. Pictures are
// made in memory, so no asset package is needed.
#include "OffscreenFrameTest.h"
#include "SdlTestSupport.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "tests/engine/TempDirectory.h"

#include <SDL_image.h>
#include <functional>
#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

using PixelFunction = std::function<Color4B(int x, int y)>; // y from the top

// The PNG bytes of a `width` × `height` picture.
std::vector<unsigned char> encodePng(int width, int height, const PixelFunction& pixel) {
    // The caller's function is asked once for each pixel, row by row from the top, and its answer
    // is packed into the surface's own 32-bit layout.
    SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = pixel(x, y);
            // The pitch is a row's length in bytes and may include padding, so the row offset
            // comes from pitch / 4 and not from the width.
            static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                SDL_MapRGBA(picture->format, c.r, c.g, c.b, c.a);
        }
    }
    // The memory stream cannot grow this buffer, so 65536 bytes is the limit for one encoded
    // picture. A larger one would make the save below fail.
    std::vector<unsigned char> bytes(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument, 0, leaves the stream open, because its position is still needed.
    EXPECT_EQ(IMG_SavePNG_RW(picture.get(), out, 0), 0) << IMG_GetError();
    // After the save the stream stands just past the last byte written, which gives the PNG's
    // length. It must be asked before the stream is closed.
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return bytes;
}

// 40 × 40: red upper left, green upper right, blue lower left, white lower right. Any turn
// or mirror of it shows in which colour lands where.
Texture2D* quartersTexture() {
    // Integer division picks the quarter: (30, 10) gives 0 * 2 + 1 = 1, green, and (10, 30) gives
    // 1 * 2 + 0 = 2, blue.
    const std::vector<unsigned char> png = encodePng(40, 40, [](int x, int y) {
        const Color4B quarters[] = {kRed, kGreen, kBlue, kWhite};
        return quarters[(y / 20) * 2 + x / 20];
    });
    return TextureCache::getInstance().addImageData("memory:quarters", png);
}

// The key spells out red, green and blue, so two solid colours do not share one cache entry. Alpha
// is not part of it: colours that differ in alpha alone would get the same key.
Texture2D* solidTexture(Color4B color) {
    const std::string key = "memory:solid-" + std::to_string(color.r) + "-" +
                            std::to_string(color.g) + "-" + std::to_string(color.b);
    return TextureCache::getInstance().addImageData(
        key, encodePng(20, 20, [color](int, int) { return color; }));
}

// One point to look at and the colour it must show. Expected alpha is carried along but not
// compared.
struct Probe {
    float x, y; // design points, y up
    Color4B expected;
};

// Every drawing goes through Director::drawScene into a 960 × 640 backend, one design point
// to one pixel, with one picture pixel to one point.
class SceneRenderTest : public OffscreenFrameTest {
protected:
    // The base class prepares the frame before the director is given a scene to run.
    void SetUp() override {
        OffscreenFrameTest::SetUp();
        mScene = Scene::create();
        Director::getInstance().runWithScene(mScene);
    }
    void TearDown() override {
        OffscreenFrameTest::TearDown();
        // Takes away the measurer that the label tests install. This also runs after a failed
        // ASSERT, so a test that stops early does not leave it to the next one.
        Label::setTextMeasurer(nullptr);
    }

    // The scene on screen. Tests with several cases empty it between them instead of making
    // another.
    Scene* mScene = nullptr;

    // The only thing on the screen: a nine-slice of `file` with 10-point caps, laid out as
    // `c` says.
    struct PanelCase {
        const char* name;
        Vec2 position;
        Size size;
        Vec2 scale;
        // Multiplies the caps before the node's own scale does. A cap scale that is the inverse of
        // the node's scale keeps the border at its original size: 10 * 4 * 0.25 = 10.
        Vec2 capScale{1, 1};
    };
    // Replaces whatever an earlier case left in the scene, and returns the panel so that a test
    // can ask for its bounding box.
    Scale9Sprite* showPanel(const std::string& file, const PanelCase& c) {
        mScene->removeAllChildren();
        // The rectangle is the stretchable centre. In a 30 × 30 picture it spans 10 to 20 both
        // ways, which leaves 10 on every side for the caps.
        Scale9Sprite* panel = Scale9Sprite::create(file, Rect(10, 10, 10, 10));
        // This size is before scaling: 400 × 400 with a scale of (0.5, 0.25) shows as 200 × 100.
        panel->setPreferredSize(c.size);
        panel->setPosition(c.position);
        panel->setScaleX(c.scale.x);
        panel->setScaleY(c.scale.y);
        panel->setCapScale(c.capScale);
        mScene->addChild(panel);
        return panel;
    }
};

// The colour at design point (x, y) of a 960 × 640 shot.
Color4B pixelAt(const SurfacePtr& surface, float x, float y) {
    // Cutting off the fraction picks the pixel that contains the point. Design y counts up and
    // rows count down, so y 0 is row 639 and y 300.5 is row 339. The point must lie within 0 to
    // 960 and 0 to 640, since nothing is checked here.
    const int column = static_cast<int>(x);
    const int row = 639 - static_cast<int>(y);
    // The surface must have 32-bit pixels, as the row is stepped through in units of Uint32.
    const Uint32 value =
        static_cast<const Uint32*>(surface->pixels)[row * surface->pitch / 4 + column];
    Color4B c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Compares red, green and blue one by one and ignores alpha. The default tolerance takes in small
// rounding differences, such as 127 for an expected 128; text tests pass 60 to count slightly
// blended glyph edges too.
bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Leaves alpha out, as near() does not look at it.
std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// Checks one shot against a list of points, with `what` naming the case in a failure.
void expectProbes(const SurfacePtr& shot, const std::vector<Probe>& probes,
                  const std::string& what) {
    // A failed ASSERT returns from this helper only, so the calling test goes on to its next case.
    ASSERT_NE(shot, nullptr);
    for (const Probe& p : probes) {
        const Color4B actual = pixelAt(shot, p.x, p.y);
        // EXPECT and not ASSERT, so that one run reports every wrong point. The pattern of wrong
        // colours tells a turn from a shift.
        EXPECT_TRUE(near(actual, p.expected))
            << what << ": at (" << p.x << ", " << p.y << ") expected " << describe(p.expected)
            << ", got " << describe(actual);
    }
}

struct PlacementCase {
    const char* name;
    // Has to add the sprite itself, directly or under a parent, because the test only creates it.
    std::function<void(Scene*, Sprite*)> place; // puts the quarters sprite into the scene
    std::vector<Probe> probes;
};

// Each case gets a fresh sprite, puts it in the empty scene and probes the frame. The probes sit
// in the middle of the quarters, plus some just outside the sprite, so that a wrong place or size
// shows as well as a wrong turn.
TEST_F(SceneRenderTest, ASpriteLandsWhereItsNodeTreePutsIt) {
    const std::vector<PlacementCase> cases = {
        {"centred on its position",
         [](Scene* scene, Sprite* s) {
             // The 40 × 40 sprite covers x 180 to 220 and y 280 to 320. The quarters' middles are
             // 10 points from the position, and the two black probes are 5 points past the right
             // and lower edges.
             s->setPosition(200, 300);
             scene->addChild(s);
         },
         {{190, 310, kRed},
          {210, 310, kGreen},
          {190, 290, kBlue},
          {210, 290, kWhite},
          {225, 300, kBlack},
          {200, 275, kBlack}}},
        {"lower-left anchor",
         [](Scene* scene, Sprite* s) {
             // With its lower-left corner on (200, 300) the sprite covers 200 to 240 and 300 to
             // 340. The black probes, 5 points to the left and below, would be coloured if it were
             // still centred.
             s->setAnchorPoint({0, 0});
             s->setPosition(200, 300);
             scene->addChild(s);
         },
         {{210, 330, kRed}, {230, 310, kWhite}, {195, 310, kBlack}, {210, 295, kBlack}}},
        {"turned 90 degrees clockwise",
         [](Scene* scene, Sprite* s) {
             s->setPosition(200, 300);
             // Positive angles turn clockwise: red moves from the upper left to the upper right,
             // and green from there to the lower right.
             s->setRotation(90);
             scene->addChild(s);
         },
         {{210, 310, kRed}, {210, 290, kGreen}, {190, 290, kWhite}, {190, 310, kBlue}}},
        {"turned 90 degrees anticlockwise",
         [](Scene* scene, Sprite* s) {
             s->setPosition(200, 300);
             // The opposite turn brings red from the upper left down to the lower left.
             s->setRotation(-90);
             scene->addChild(s);
         },
         {{190, 290, kRed}, {190, 310, kGreen}, {210, 310, kWhite}, {210, 290, kBlue}}},
        {"a frame packed turned in its sheet",
         [](Scene* scene, Sprite* s) {
             // The frame takes the whole 40 × 40 texture, and `true` marks it as turned. The
             // expected colours are therefore those of the anticlockwise case above, without any
             // rotation set on the node.
             s->setSpriteFrame(SpriteFrame::create(s->getSpriteFrame()->getTexture(),
                                                   Rect(0, 0, 40, 40), true, {}, Size(40, 40)));
             s->setPosition(200, 300);
             scene->addChild(s);
         },
         // Packed a quarter turn clockwise, so shown a quarter turn back.
         {{190, 290, kRed}, {190, 310, kGreen}, {210, 310, kWhite}, {210, 290, kBlue}}},
        {"mirrored left to right",
         [](Scene* scene, Sprite* s) {
             s->setPosition(200, 300);
             // Scaling is about the centred anchor, so the sprite stays on the same 40 × 40 area
             // and only its left and right columns change places.
             s->setScaleX(-1);
             scene->addChild(s);
         },
         {{190, 310, kGreen}, {210, 310, kRed}, {190, 290, kWhite}, {210, 290, kBlue}}},
        {"mirrored top to bottom",
         [](Scene* scene, Sprite* s) {
             s->setPosition(200, 300);
             // Here the rows change places and the columns stay.
             s->setScaleY(-1);
             scene->addChild(s);
         },
         {{190, 310, kBlue}, {210, 310, kWhite}, {190, 290, kRed}, {210, 290, kGreen}}},
        {"in a parent scaled twice",
         [](Scene* scene, Sprite* s) {
             Node* parent = Node::create();
             // The parent's scale applies to the child's offset as well as to its size. The centre
             // lands at 400 + 2 * 10 = 420 and 200 + 2 * 10 = 220, and the 80 × 80 sprite covers
             // 380 to 460 and 180 to 260.
             parent->setPosition(400, 200);
             parent->setScale(2);
             s->setPosition(10, 10);
             parent->addChild(s);
             scene->addChild(parent);
         },
         {{385, 255, kRed},
          {455, 255, kGreen},
          {385, 185, kBlue},
          {455, 185, kWhite},
          {375, 220, kBlack},
          {465, 220, kBlack}}},
        {"in a turned parent, mirrored and scaled down",
         [](Scene* scene, Sprite* s) {
             Node* parent = Node::create();
             parent->setPosition(600, 400);
             parent->setRotation(180);
             s->setPosition(-100, 0); // 100 points right of the parent once turned
             // This sets both axes, so it must come before setScaleX; the other way round the
             // mirroring would be lost. The sprite shows 20 × 20, from (690, 390) to (710, 410),
             // and the last probe is 2 points to its right.
             s->setScale(0.5f);
             s->setScaleX(-0.5f);
             parent->addChild(s);
             scene->addChild(parent);
         },
         // Turned half round and mirrored: only upside down.
         {{695, 405, kBlue},
          {705, 405, kWhite},
          {695, 395, kRed},
          {705, 395, kGreen},
          {712, 400, kBlack}}},
    };
    for (const PlacementCase& c : cases) {
        mScene->removeAllChildren();
        // Made anew for each case, since rotation, scale, anchor and frame would otherwise carry
        // over from the one before.
        Sprite* sprite = Sprite::createWithTexture(quartersTexture());
        ASSERT_NE(sprite, nullptr);
        c.place(mScene, sprite);
        expectProbes(shot(), c.probes, c.name);
    }
}

struct OrderCase {
    const char* name;
    // Adds both sprites to the scene, in the order and with the depths under test. Their positions
    // are set beforehand.
    std::function<void(Scene*, Sprite* red, Sprite* blue)> arrange;
    Color4B onTop;
};

// Two overlapping squares are added in different ways, and the colour in the overlap tells which
// one was drawn last.
TEST_F(SceneRenderTest, GlobalThenLocalOrderDecidesWhatIsOnTop) {
    const std::vector<OrderCase> cases = {
        {"equal orders: the later child",
         [](Scene* scene, Sprite* red, Sprite* blue) {
             scene->addChild(red);
             scene->addChild(blue);
         },
         kBlue},
        {"the higher local order, though added first",
         [](Scene* scene, Sprite* red, Sprite* blue) {
             // Red comes first in the tree but has local order 1 against 0, so it is drawn after
             // blue.
             scene->addChild(red, 1);
             scene->addChild(blue, 0);
         },
         kRed},
        {"a parent's local order carries its children",
         [](Scene* scene, Sprite* red, Sprite* blue) {
             Node* front = Node::create();
             Node* back = Node::create();
             front->addChild(red);
             // Local order only ranks siblings. Blue's 100 counts inside `back`, and `back` with 1
             // is still drawn before `front` with 2.
             back->addChild(blue, 100);
             scene->addChild(front, 2);
             scene->addChild(back, 1);
         },
         kRed},
        {"the higher global order, deeper and earlier in the tree",
         [](Scene* scene, Sprite* red, Sprite* blue) {
             Node* deep = Node::create();
             deep->addChild(red);
             // Global order is compared before the tree's. Red wins although its parent has local
             // order -10 and blue has 10.
             red->setGlobalZOrder(5);
             scene->addChild(deep, -10);
             scene->addChild(blue, 10);
         },
         kRed},
        {"a lower global order under a later sibling",
         [](Scene* scene, Sprite* red, Sprite* blue) {
             scene->addChild(red);
             scene->addChild(blue, 3);
             // Local order 3 would put blue on top. The negative global order sends it below red,
             // whose global order is left alone.
             blue->setGlobalZOrder(-1);
         },
         kRed},
    };
    for (const OrderCase& c : cases) {
        mScene->removeAllChildren();
        Sprite* red = Sprite::createWithTexture(solidTexture(kRed));
        Sprite* blue = Sprite::createWithTexture(solidTexture(kBlue));
        // Each square is 20 × 20, so red covers x 290 to 310 and blue 300 to 320.
        red->setPosition(300, 300);
        blue->setPosition(310, 300); // overlapping from x 300 to 310
        c.arrange(mScene, red, blue);
        // The point at 305 lies in both squares. Those at 292 and 318 lie in one each and prove
        // that both were drawn, so that neither wins the overlap by the other's absence.
        expectProbes(shot(), {{305, 300, c.onTop}, {292, 300, kRed}, {318, 300, kBlue}}, c.name);
    }
}

// Counts green samples inside and outside the label's box instead of probing fixed points, since
// the glyph shapes depend on the font found.
TEST_F(SceneRenderTest, ALabelDrawsItsTextInItsColourInsideItsBox) {
    const std::string font = test::findTestFont();
    if (font.empty()) {
        GTEST_SKIP() << "no TrueType font to test with";
    }
    // Installed before the label is made, so that its box is measured with the real font.
    Label::setTextMeasurer(std::make_shared<SdlTextMeasurer>());
    Label* label = Label::createWithTTF("MMMM", font, 60);
    label->setTextColor({0, 255, 0, 255});
    label->setPosition(480, 320);
    mScene->addChild(label);
    const Rect box = label->getBoundingBox();
    // Text that measured to almost nothing would make the counts below meaningless, so the test
    // stops here.
    ASSERT_GT(box.size.width, 100);

    const SurfacePtr frame = shot();
    ASSERT_NE(frame, nullptr);
    int inside = 0;
    int outside = 0;
    // Every fourth point is enough for large glyphs: 240 columns by 160 rows. Starting at 1 and
    // ending below the limits keeps pixelAt inside the picture.
    for (float y = 1; y < 640; y += 4) {
        for (float x = 1; x < 960; x += 4) {
            if (near(pixelAt(frame, x, y), kGreen, 60)) {
                // The condition picks which of the two counters goes up.
                ++(box.containsPoint({x, y}) ? inside : outside);
            }
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(outside, 0);
}

struct OutlineCase {
    const char* name;
    // In degrees, clockwise.
    float rotation;
    float scale;
};

// A green label given a red rim 4 points wide, upright and turned: the rim rings the glyphs
// just outside the label's box (scaled with the label), the fill stays on top of it, and
// drawing it leaves the font measuring as it did.
TEST_F(SceneRenderTest, ALabelsOutlineRingsItsGlyphsOutsideItsBoxUnderItsFill) {
    const std::string font = test::findTestFont();
    if (font.empty()) {
        GTEST_SKIP() << "no TrueType font to test with";
    }
    Label::setTextMeasurer(std::make_shared<SdlTextMeasurer>());
    // In the label's own points, before its scale.
    constexpr float kRim = 4;
    const std::vector<OutlineCase> cases = {
        {"upright", 0, 1}, {"turned a quarter", 90, 1}, {"doubled", 0, 2}};
    for (const OutlineCase& c : cases) {
        mScene->removeAllChildren();
        Label* label = Label::createWithTTF("MoM", font, 40);
        // Taken before the outline is set, to compare with a measurement made after the outline
        // has been drawn.
        const Size plain = label->getContentSize();
        label->setTextColor({0, 255, 0, 255});
        label->setPosition(480, 320);
        label->setRotation(c.rotation);
        label->setScale(c.scale);
        mScene->addChild(label);
        shot(); // the text itself drawn first, so that its outline is the last text drawn
        label->setOutline(kRim, {255, 0, 0});
        const Rect box = label->getBoundingBox();
        // The rim grows with the label, and one more point allows for edges that fall between
        // pixels: 4 * 1 + 1 = 5 upright, 4 * 2 + 1 = 9 doubled.
        const float reach = kRim * c.scale + 1;
        const Rect ringed(box.origin.x - reach, box.origin.y - reach, box.size.width + 2 * reach,
                          box.size.height + 2 * reach);

        const SurfacePtr frame = shot();
        ASSERT_NE(frame, nullptr);
        int fill = 0;
        int rimInside = 0;
        int rimOutside = 0;
        int rimBeyond = 0;
        // Looks at every pixel, unlike the test above, as the rim is only a few pixels wide and
        // one stray pixel matters.
        for (float y = 1; y < 640; y += 1) {
            for (float x = 1; x < 960; x += 1) {
                const Color4B p = pixelAt(frame, x, y);
                // No pixel can pass both colour tests: the first needs green of at least 195, the
                // second at most 60. Blends between the two, and those with the black ground, may
                // pass neither and are not counted.
                if (near(p, kGreen, 60)) {
                    EXPECT_TRUE(box.containsPoint({x, y}))
                        << c.name << ": fill at " << x << ", " << y;
                    ++fill;
                } else if (near(p, kRed, 60)) {
                    // Sorts a rim pixel into the box, the band around it, or beyond that band,
                    // where none may be.
                    ++(box.containsPoint({x, y})      ? rimInside
                       : ringed.containsPoint({x, y}) ? rimOutside
                                                      : rimBeyond);
                }
            }
        }
        EXPECT_GT(fill, 200) << c.name << ": the fill is drawn over the rim";
        EXPECT_GT(rimInside, 200) << c.name;
        EXPECT_GT(rimOutside, 0) << c.name << ": the rim reaches out of the box";
        EXPECT_EQ(rimBeyond, 0) << c.name << ": the rim stays within its width of the box";
        EXPECT_EQ(Label::getTextMeasurer()->measure(label->getTextStyle(), "MoM"), plain)
            << c.name << ": drawing an outline leaves the font measuring as before";
    }
}

TEST_F(SceneRenderTest, ANineSliceKeepsItsCornersAndStretchesItsEdgesAndCentre) {
    // 30 × 30: red 10 × 10 corners, blue edges, a green centre.
    const std::vector<unsigned char> png = encodePng(30, 30, [](int x, int y) {
        // Columns 0 to 9 and 20 to 29 are the side strips. A pixel in one strip only, such as (5,
        // 15), is an edge; one in both a side and a top or bottom strip is a corner.
        const bool edgeX = x < 10 || x >= 20;
        const bool edgeY = y < 10 || y >= 20;
        return edgeX && edgeY ? kRed : (edgeX || edgeY ? kBlue : kGreen);
    });
    // The key is the very string that showPanel passes to Scale9Sprite::create, which is how the
    // panel gets this picture.
    ASSERT_NE(TextureCache::getInstance().addImageData("/memory/panel.png", png), nullptr);
    // Each shows 200 × 100 on screen with 10-point corners, from (380, 270) to (580, 370).
    const PanelCase cases[] = {
        {"at its own scale", {480, 320}, {200, 100}, {1, 1}},
        {"scaled, its border scaled back", {480, 320}, {400, 400}, {0.5f, 0.25f}, {2, 4}},
    };
    // The second case comes to the same picture: 400 * 0.5 = 200, 400 * 0.25 = 100, and caps of 10
    // * 2 * 0.5 and 10 * 4 * 0.25, both 10. The probes 15 points in from a side, at x 395 and 565,
    // would turn red if the cap scale widened the corners to 20.
    for (const PanelCase& c : cases) {
        showPanel("/memory/panel.png", c);
        expectProbes(shot(),
                     {{385, 365, kRed},
                      {575, 275, kRed},
                      {395, 365, kBlue},
                      {480, 365, kBlue},
                      {385, 320, kBlue},
                      {575, 300, kBlue},
                      {395, 320, kGreen},
                      {480, 320, kGreen},
                      {565, 280, kGreen},
                      {375, 320, kBlack},
                      {480, 375, kBlack}},
                     c.name);
    }
}

TEST_F(SceneRenderTest, ANineSliceShowsNoSeamsBetweenItsPiecesWhereverItLands) {
    // One colour all over, so any pixel inside the panel that is not white is a gap between
    // two of its pieces.
    ASSERT_NE(TextureCache::getInstance().addImageData(
                  "/memory/plain.png", encodePng(30, 30, [](int, int) { return kWhite; })),
              nullptr);
    const PanelCase cases[] = {
        {"whole points", {480, 320}, {200, 100}, {1, 1}},
        {"fractional place and size", {480.6f, 320.7f}, {200.6f, 100.7f}, {1, 1}},
        {"scaled down as a dialog is, its border kept",
         {480, 320},
         {845, 400},
         {0.52f, 0.47f},
         {0.6f / 0.52f, 0.6f / 0.47f}},
        {"scaled up", {300.3f, 250.9f}, {61.3f, 47.9f}, {3.3f, 2.7f}},
    };
    // The dialog case shows 845 * 0.52 = 439.4 by 400 * 0.47 = 188 points, with caps of 10 * 0.6 =
    // 6 both ways, so its inner joints need not fall on whole pixels.
    for (const PanelCase& c : cases) {
        Scale9Sprite* panel = showPanel("/memory/plain.png", c);
        const Rect box = panel->getBoundingBox();
        const SurfacePtr frame = shot();
        ASSERT_NE(frame, nullptr);
        // Every pixel inside the box, a pixel in from its edges, probed at its centre.
        int gaps = 0;
        std::string first;
        // Adding 1.5 to the rounded-up edge gives a pixel centre and skips the outermost pixels,
        // which may be only partly covered. A left edge at 380.3 gives 381 + 1.5 = 382.5 as the
        // first x.
        for (float x = std::ceil(box.getMinX()) + 1.5f; x < box.getMaxX() - 1; ++x) {
            for (float y = std::ceil(box.getMinY()) + 1.5f; y < box.getMaxY() - 1; ++y) {
                const Color4B seen = pixelAt(frame, x, y);
                if (near(seen, kWhite)) {
                    continue;
                }
                // Only the first gap is described, as a seam can run to hundreds of pixels.
                if (gaps++ == 0) {
                    first = describe(seen) + " at (" + std::to_string(x) + ", " +
                            std::to_string(y) + ")";
                }
            }
        }
        EXPECT_EQ(gaps, 0) << c.name << ": the first is " << first;
    }
}

TEST_F(SceneRenderTest, AFadeGoesThroughBlackAtItsMidpoint) {
    mScene->addChild(LayerColor::create(kRed));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(kGreen));
    Director& director = Director::getInstance();
    // The fade lasts one second, which is 60 steps of the loop below.
    director.replaceScene(next, 1.0f);
    struct Moment {
        int frames; // 1/60 s each, from the fade's start
        Color4B seen;
    };
    // After 15 of 60 frames half of the darkening is done: 255 * 0.5 = 127.5, seen as 128 within
    // the tolerance. The last moment is one frame past the end, so a sum of sixtieths that falls
    // just short of 1 does not matter.
    const Moment moments[] = {
        {15, {128, 0, 0, 255}}, // the outgoing scene, half dark
        {30, kBlack},           // the midpoint
        {45, {0, 128, 0, 255}}, // the incoming scene, half dark
        {61, kGreen},           // over
    };
    // Kept across the moments, so that each runs only the frames still missing: 15, 15, 15 and
    // then 16.
    int run = 0;
    for (const Moment& m : moments) {
        for (; run < m.frames; ++run) {
            director.mainLoop(1.0 / 60.0);
        }
        // The centre and two opposite corners must agree, as the fade covers the whole screen.
        expectProbes(shot(), {{480, 320, m.seen}, {5, 5, m.seen}, {955, 635, m.seen}},
                     "after " + std::to_string(m.frames) + " frames");
    }
}

} // namespace
} // namespace eng
