// The board-shaped buttons of the dialogs and the shop (Yes and No, New Game and Resume, the
// pause dialog's five, the instructions' Next, the shop's Next Level), each screen reached
// through the headless driver on the asset package: the touch areas the screens lay out,
// and faces that cover them with the rounded corners drawn at one scale, at rest and
// pressed, whatever the two scales the screen gives the button.
#include "GameFixture.h"
#include "engine/SpriteFrameCache.h"
#include "tests/engine/RecordingBackend.h"
#include "ui/MButton.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct ScreenCase {
    const char* name;
    const char* script; // from the menu, fresh data
    std::size_t buttons;
    eng::Size touchArea; // each board button's, in its own points
};

const ScreenCase kScreens[] = {
    {"exit question", "frames 60\nkey back\nframes 60\n", 2, {132.5f, 64}},
    {"load dialog",
     "level 3\nframes 60\nsave\nframes 60\ntap 735 310\nframes 60\n",
     2,
     {187.5f, 57.6f}},
    {"pause dialog", "level 1\nframes 60\nkey back\nframes 60\n", 5, {275, 73.6f}},
    {"instructions",
     "level 1\nframes 60\nkey back\nframes 60\ntap 480 324\nframes 60\n",
     1,
     {127.5f, 52}},
    {"shop",
     "money 100000\nlevel 1\nframes 40\nadvance 61\nframes 90\ntap 480 255\nframes 90\n",
     1,
     {175, 72}},
};

constexpr float kClose = 0.01f; // design points

bool near(float a, float b) {
    return std::abs(a - b) < kClose;
}

bool near(const eng::Rect& a, const eng::Rect& b) {
    return near(a.getMinX(), b.getMinX()) && near(a.getMinY(), b.getMinY()) &&
           near(a.getMaxX(), b.getMaxX()) && near(a.getMaxY(), b.getMaxY());
}

eng::Rect unionOf(const eng::Rect& a, const eng::Rect& b) {
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    return {minX, minY, std::max(a.getMaxX(), b.getMaxX()) - minX,
            std::max(a.getMaxY(), b.getMaxY()) - minY};
}

std::string describe(const eng::Rect& r) {
    return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ") to (" +
           std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}

// The board buttons that show, in the tree under `node`.
void collectBoardButtons(eng::Node* node, std::vector<MButton*>& found) {
    if (!node->isVisible()) {
        return;
    }
    if (auto* button = dynamic_cast<MButton*>(node);
        button && button->getFrameNormal() == "btn-0.png") {
        found.push_back(button);
    }
    for (eng::Node* child : node->getChildren()) {
        collectBoardButtons(child, found);
    }
}

// The world box of `from` to `to` in `node`'s points.
eng::Rect worldBox(const eng::Node* node, eng::Vec2 from, eng::Vec2 to) {
    const eng::Vec2 a = node->convertToWorldSpace(from);
    const eng::Vec2 b = node->convertToWorldSpace(to);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

class BoardButtonTest : public GameTest {
protected:
    BoardButtonTest()
        : GameTest({.needsPackage = "the buttons measure their faces on the asset package",
                    .seed = 1,
                    .start = HeadlessGame::Start::Menu}) {}

    // Checks that the pieces drawn from `button`'s face (frame `face`) cover the face's box
    // and that each of its four corners is drawn at one scale across and up.
    static void expectFaceDrawnUndistorted(const MButton* button, const std::string& face,
                                           const std::vector<test::DrawnPiece>& drawn,
                                           const std::string& what) {
        const eng::SpriteFrame* frame =
            eng::SpriteFrameCache::getInstance().getSpriteFrameByName(face);
        ASSERT_NE(frame, nullptr) << face;
        const eng::Rect source = frame->getRectInPixels();
        const eng::Sprite* sprite = button->getSprite();
        ASSERT_EQ(sprite->getFrameName(), face) << what;
        const eng::Size size = sprite->getContentSize();
        const eng::Rect box = worldBox(sprite, {0, 0}, {size.width, size.height});
        eng::Rect covered;
        bool any = false;
        int corners = 0;
        for (const test::DrawnPiece& piece : drawn) {
            const bool fromFace =
                piece.texture == frame->getTexture()->getKey() &&
                source.containsPoint(piece.source.origin) &&
                source.containsPoint({piece.source.getMaxX(), piece.source.getMaxY()});
            const eng::Rect grown(box.getMinX() - kClose, box.getMinY() - kClose,
                                  box.size.width + 2 * kClose, box.size.height + 2 * kClose);
            if (!fromFace || !grown.containsPoint(piece.screen.origin) ||
                !grown.containsPoint({piece.screen.getMaxX(), piece.screen.getMaxY()})) {
                continue;
            }
            EXPECT_TRUE(piece.upright) << what;
            covered = any ? unionOf(covered, piece.screen) : piece.screen;
            any = true;
            const bool atLeft = near(piece.source.getMinX(), source.getMinX());
            const bool atRight = near(piece.source.getMaxX(), source.getMaxX());
            const bool atTop = near(piece.source.getMinY(), source.getMinY());
            const bool atBottom = near(piece.source.getMaxY(), source.getMaxY());
            for (bool corner :
                 {atLeft && atTop, atRight && atTop, atLeft && atBottom, atRight && atBottom}) {
                if (!corner) {
                    continue;
                }
                ++corners;
                const float across = piece.screen.size.width / piece.source.size.width;
                const float up = piece.screen.size.height / piece.source.size.height;
                EXPECT_NEAR(across / up, 1.0f, 1e-3f)
                    << what << ": a corner drawn " << across << " across, " << up << " up";
            }
        }
        EXPECT_EQ(corners, 4) << what;
        EXPECT_TRUE(any && near(covered, box))
            << what << ": covers " << describe(covered) << " of " << describe(box);
    }
};

TEST_F(BoardButtonTest, FacesCoverTheirTouchAreasWithCornersAtOneScaleAtRestAndPressed) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        restart();
        ASSERT_NO_FATAL_FAILURE(run(c.script));
        std::vector<MButton*> buttons;
        collectBoardButtons(eng::Director::getInstance().getRunningScene(), buttons);
        ASSERT_EQ(buttons.size(), c.buttons) << c.name;
        test::RecordingBackend backend;
        eng::Director::getInstance().drawScene(backend);
        for (const MButton* button : buttons) {
            const eng::Rect touch = button->rect();
            EXPECT_TRUE(near(touch.size.width, c.touchArea.width) &&
                        near(touch.size.height, c.touchArea.height))
                << c.name << ": a touch area of " << describe(touch);
            const eng::Rect touchBox =
                worldBox(button, touch.origin, {touch.getMaxX(), touch.getMaxY()});
            const eng::Size face = button->getSprite()->getContentSize();
            EXPECT_TRUE(
                near(worldBox(button->getSprite(), {0, 0}, {face.width, face.height}), touchBox))
                << c.name << ": the resting face is the touch area";
            expectFaceDrawnUndistorted(button, "btn-0.png", backend.pieces(),
                                       std::string(c.name) + " at rest");
        }

        // Held down, the first button shows its pressed face at its slightly larger scales.
        MButton* pressed = buttons.front();
        const eng::Rect before = pressed->rect();
        const eng::Vec2 centre = pressed->convertToWorldSpace({0, 0});
        ASSERT_NO_FATAL_FAILURE(run("down " + std::to_string(centre.x) + " " +
                                    std::to_string(centre.y) + "\nframes 1\n"));
        ASSERT_TRUE(pressed->isSelected()) << c.name;
        EXPECT_EQ(pressed->rect(), before) << c.name;
        eng::Director::getInstance().drawScene(backend);
        expectFaceDrawnUndistorted(pressed, "btn-1.png", backend.pieces(),
                                   std::string(c.name) + " pressed");
    }
}

} // namespace
