// The four cut-scenes (goal, next level, game over, win) once their banner has sprung open:
// every text and button sits on the banner's cream centre, clear of its wooden rim, with the
// largest values each screen can show.
#include "GameFixture.h"
#include "StandInText.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "ui/MButton.h"
#include "ui/PopupScene.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <png.h>
#include <string>
#include <vector>

namespace {

// The banner picture's cream centre, in the picture's points from its lower-left corner.
std::optional<eng::Rect> creamOfBanner(eng::Size points) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = std::string(NR_TEST_ASSETS_DIR) + "Image/cut-scene-banner.png";
    // libpng's simplified reader works in two steps: begin reads the header, which gives the size,
    // and finish decodes the pixels into the buffer. A picture that is missing or does not decode
    // gives nullopt, which the test reports where it asserts on `cream`.
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return std::nullopt;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: at four
    // bytes a pixel, a 10 by 5 picture takes 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        return std::nullopt;
    }
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    // Pixels lie row by row from the top, so pixel (x, y) starts at byte (y * width + x) * 4.
    // Alpha must be full, so a half-transparent pixel ends the cream whatever its colour.
    const auto cream = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return p[0] > 225 && p[1] > 205 && p[2] > 150 && p[3] == 255;
    };
    // From the middle outwards along the centre row and column, to the rim.
    int left = width / 2;
    int right = width / 2;
    int top = height / 2;
    int bottom = height / 2;
    // Each walk tests the next pixel before stepping onto it, so the four values stop on the last
    // cream pixel, and the bounds check comes first to keep the lookup inside the picture.
    while (left > 0 && cream(left - 1, height / 2)) {
        --left;
    }
    while (right < width - 1 && cream(right + 1, height / 2)) {
        ++right;
    }
    while (top > 0 && cream(width / 2, top - 1)) {
        --top;
    }
    while (bottom < height - 1 && cream(width / 2, bottom + 1)) {
        ++bottom;
    }
    const float perPixelX = points.width / static_cast<float>(width);
    const float perPixelY = points.height / static_cast<float>(height);
    // Rows count down from the top while points count up from the lower edge, so the origin is the
    // number of rows below `bottom`: with a height of 100 and bottom at 89, ten rows lie beneath.
    // Both end pixels are cream, hence the + 1 in the sizes.
    return eng::Rect(left * perPixelX, (height - 1 - bottom) * perPixelY,
                     (right - left + 1) * perPixelX, (bottom - top + 1) * perPixelY);
}

class CutSceneLayoutTest : public GameTest {
protected:
    CutSceneLayoutTest()
        : GameTest(
              {.needsPackage = "the banner and the buttons are measured on the asset package"}) {}

    // The container of the running cut-scene: the node that holds the banner and the texts.
    static eng::Node* container() {
        // The container is told from the popup layer's other children by a label among its direct
        // children, and the first such child wins. A running scene without a popup layer gives
        // null, which the caller must check.
        for (eng::Node* layer : eng::Director::getInstance().getRunningScene()->getChildren()) {
            if (dynamic_cast<PopupScene*>(layer)) {
                for (eng::Node* child : layer->getChildren()) {
                    const auto& inside = child->getChildren();
                    if (std::any_of(inside.begin(), inside.end(), [](const eng::Node* node) {
                            return dynamic_cast<const eng::Label*>(node) != nullptr;
                        })) {
                        return child;
                    }
                }
            }
        }
        return nullptr;
    }
};

TEST_F(CutSceneLayoutTest, TextsAndButtonsStayOnTheCreamCentre) {
    const ScopedStandInText measured;
    // Room kept between anything on the banner and its rim, in points.
    constexpr float kMargin = 6;
    const struct {
        const char* name;
        typePopupScene kind;
        int level;
        int money;
    } scenes[] = {
        {"goal", kPopupGoalMoney, 45, 0},
        {"next level", kPopupNextLevel, 44, 1000000000},
        {"game over", kPopupGameOver, 45, 148055},
        {"win", kPopupWinGame, 45, 1000000000},
    };
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.name);
        // Both values are static, so they are set afresh for each screen, before the scene is
        // created.
        GameScene::mIndexLevelGame = s.level;
        GameScene::mScoreGame = s.money;
        eng::Director::getInstance().replaceScene(PopupScene::scene(s.kind));
        // The banner's 1 s entrance, and the screen still up.
        ASSERT_EQ(mGame->run("frames 70\n"), 0) << mGame->err();
        eng::Node* body = container();
        ASSERT_NE(body, nullptr);
        ASSERT_FLOAT_EQ(body->getScaleX(), 1) << "the entrance is over";
        const auto* banner = dynamic_cast<const eng::Sprite*>(body->getChildren().front());
        ASSERT_NE(banner, nullptr) << "the banner is the container's first child";
        const std::optional<eng::Rect> cream = creamOfBanner(banner->getContentSize());
        ASSERT_TRUE(cream) << "the banner picture decodes";
        const eng::Rect box = banner->getBoundingBox();
        const float scaleX = banner->getScaleX();
        const float scaleY = banner->getScaleY();
        // The cream is measured on the unscaled picture, so its offset and size are scaled before
        // they join the banner's box. That box is in the container's coordinates, as the
        // children's boxes are. A cream 400 points wide at scale 1.5 gives 600, less 6 on each
        // side: 588.
        const eng::Rect inside(box.getMinX() + cream->getMinX() * scaleX + kMargin,
                               box.getMinY() + cream->getMinY() * scaleY + kMargin,
                               cream->size.width * scaleX - 2 * kMargin,
                               cream->size.height * scaleY - 2 * kMargin);
        int checked = 0;
        for (eng::Node* child : body->getChildren()) {
            std::optional<eng::Rect> shown;
            std::string what;
            if (const auto* label = dynamic_cast<const eng::Label*>(child)) {
                shown = label->getBoundingBox();
                what = '"' + label->getString() + '"';
            } else if (const auto* button = dynamic_cast<const MButton*>(child)) {
                // The button's rectangle is relative to its position, so the position is added to
                // compare it with the labels' boxes.
                const eng::Rect hit = button->rect();
                shown = eng::Rect(button->getPositionX() + hit.getMinX(),
                                  button->getPositionY() + hit.getMinY(), hit.size.width,
                                  hit.size.height);
                what = "the button";
            }
            // The banner itself is neither text nor button and is left out of the check.
            if (!shown) {
                continue;
            }
            ++checked;
            EXPECT_GE(shown->getMinX(), inside.getMinX()) << what << " runs into the rim";
            EXPECT_LE(shown->getMaxX(), inside.getMaxX()) << what << " runs into the rim";
            EXPECT_GE(shown->getMinY(), inside.getMinY()) << what << " runs into the rim";
            EXPECT_LE(shown->getMaxY(), inside.getMaxY()) << what << " runs into the rim";
        }
        // Without this count, a screen whose texts had moved to another parent could pass with
        // next to nothing measured.
        EXPECT_GE(checked, 2) << "the screen's texts were found";
    }
}

} // namespace
