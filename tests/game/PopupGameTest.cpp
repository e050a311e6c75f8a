// The in-game dialogs, opened over the play scene or a bare screen and played through the headless
// game on real frames of the asset package: when they take input, what their buttons do, and that
// nothing beneath them sees a touch; and that the instruction pages' pictures leave the close
// button beneath them in sight.
#include "ui/PopupGame.h"

#include "GameFixture.h"
#include "StandInText.h"
#include "engine/HttpClient.h"
#include "engine/Plist.h"
#include "gameplay/PlayLimits.h"
#include "platform/DownloadLinkImageGame.h"
#include "shop/ShopScene.h"
#include "ui/HostPanel.h"
#include "ui/MButton.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Frames from making a dialog until just before its grow-in ends, and until it takes input.
constexpr int kFramesGrowing = 30;
constexpr int kFramesShown = 36;
// The shrink-out (0.2 s) and a scene change's fade (0.5 s), with a frame to spare.
constexpr int kFramesHidden = 14;
constexpr int kFramesFade = 31;

// Counts matches that do not overlap, as each search starts after the last match: "aa" is found
// once in "aaa". The piece must not be empty, or the search would find the same place forever.
std::size_t count(const std::string& text, const std::string& piece) {
    std::size_t found = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos;
         at = text.find(piece, at + piece.size())) {
        ++found;
    }
    return found;
}

// A picture of the asset package as 8-bit RGBA, top row first; empty when it does not decode.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Nothing outside the picture covers anything.
    int alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0;
        }
        // Pixels lie row by row, four bytes each, with alpha last. In a picture 10 wide, the pixel
        // (2, 1) has its alpha at (1 * 10 + 2) * 4 + 3 = 51. The cast makes the whole sum run in
        // size_t.
        return rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
};

// Reads through libpng's simplified interface, which wants the version set before the first call.
// Either step failing gives back a picture of width 0, which the caller has to check for.
Picture readPicture(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::string path = std::string(NR_TEST_ASSETS_DIR) + file;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return {};
    }
    // Opening the file fills in the format it was stored with. Writing RGBA over it asks libpng to
    // convert, and it must come before PNG_IMAGE_SIZE below, which works out the buffer from this
    // format.
    image.format = PNG_FORMAT_RGBA;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height),
                    std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
    // A row stride of 0 means rows packed without padding, which the index in Picture::alpha
    // relies on.
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        return {};
    }
    return picture;
}

// A reply that succeeded, with status 200 and the given bytes, for the fake HTTP client to hand
// out.
eng::HttpResponse answer(std::vector<char> body) {
    return {true, std::move(body), 200};
}

// Copies the text into a vector, which picks the overload above rather than this one again.
eng::HttpResponse answer(const std::string& body) {
    return answer(std::vector<char>(body.begin(), body.end()));
}

// Body positions of the buttons, as the dialogs lay them out.
constexpr eng::Vec2 kPauseResume = {0, 174};
// The five pause buttons stand 85 points apart, from 174 down to -166. This holds only without a
// promotion picture: with one there are four buttons at other heights, so that test gives its own
// point.
constexpr eng::Vec2 kPauseSound = {0, 89};
constexpr eng::Vec2 kPauseInstruction = {0, 4};
constexpr eng::Vec2 kPauseTopScore = {0, -81};
constexpr eng::Vec2 kPauseSaveGame = {0, -166};
constexpr eng::Vec2 kSettingSound = {70, 140};
constexpr eng::Vec2 kSettingLeaderboard = {-70, 140};
constexpr eng::Vec2 kSettingRate = {0, -45};
constexpr eng::Vec2 kSettingMore = {0, -140};
constexpr eng::Vec2 kSettingClose = {177, 192};
constexpr eng::Vec2 kLoadNewGame = {-123, -112};
constexpr eng::Vec2 kLoadResume = {123, -112};
// The exit question and the shop's exit question share this layout, so the Yes position below
// serves both.
constexpr eng::Vec2 kExitNo = {95, -37};
constexpr eng::Vec2 kExitYes = {-95, -37};
// The button stays at this point on all three pages. On the last page a tap here closes the dialog
// instead of turning the page.
constexpr eng::Vec2 kInstructionNext = {0, -148};

// Drives the dialogs from outside: a test opens one, lets frames pass, taps a point of its body
// and then reads what the game sent to its host or what changed on screen. The downloader, its
// addresses and the HTTP client are shared by the whole process, so the fixture resets them around
// each test.
class PopupGameTest : public GameTest {
protected:
    PopupGameTest()
        : GameTest(
              {.needsPackage = "the dialogs' buttons measure their faces on the asset package"}) {}
    void SetUp() override {
        // Each test starts without a promotion: its download fails on the default client.
        DownloadLinkImageGame::destroyInstance();
        GameTest::SetUp();
    }
    // The game goes down first, while the downloader it may show a picture from still exists. The
    // addresses and the fake client are dropped last, so that nothing set by downloadPromotion()
    // reaches the next test.
    void TearDown() override {
        GameTest::TearDown();
        DownloadLinkImageGame::destroyInstance();
        DownloadLinkImageGame::setAddresses("", "", "");
        eng::HttpClient::setInstance(nullptr);
    }

    // Level 1 in play, its fade over.
    void startPlay() {
        // The 31 frames are kFramesFade, written out in the script.
        run("level 1\nframes 31\n");
        ASSERT_TRUE(GameScene::isPlayGame);
        // Reading the messages also empties the list, so this throws away whatever starting the
        // level sent and lets a test compare the whole list later.
        messages();
    }
    // A screen that is not the play scene, as the menu and the shop are for a dialog.
    eng::Layer* showBareScreen() {
        // With the play scene's instance gone, a test can tell from GameScene::running() whether
        // closing a dialog made a new one.
        GameScene::clearInstance();
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        eng::Director::getInstance().replaceScene(scene);
        // The new scene takes over on the next frame, not inside replaceScene(), so a frame must
        // pass before a dialog is looked for or tapped on it.
        frames(1);
        messages();
        return layer;
    }
    // Returns at once, with the dialog still at the start of its grow-in. The caller must let
    // kFramesShown pass before it uses a button that waits for the dialog to be shown.
    PopupGame* open(typePopupGame kind, eng::Node* layer) {
        PopupGame* dialog = PopupGame::create(kind);
        layer->addChild(dialog);
        return dialog;
    }
    // The pause dialog over level 1, as the play scene's pause opens it.
    PopupGame* openPause() {
        startPlay();
        scene().handlePauseGame();
        messages();
        // Gives null when the pause opened no dialog, since dynamic_cast passes a null pointer
        // through.
        return dynamic_cast<PopupGame*>(scene().getChildByTag(PopupGame::kTagPopupGame));
    }
    // The open dialog of the running scene, or null.
    static PopupGame* openDialog() {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        // Looks one level down: a dialog counts when it is a direct child of one of the scene's
        // layers, which is where open() and the play scene put it.
        for (eng::Node* layer : scene->getChildren()) {
            if (auto* dialog =
                    dynamic_cast<PopupGame*>(layer->getChildByTag(PopupGame::kTagPopupGame))) {
                return dialog;
            }
        }
        return nullptr;
    }
    // Taps the point (x, y) of the dialog's body, wherever the body is and whatever its scale.
    void tapBody(const PopupGame* dialog, eng::Vec2 point, int after = 1) {
        // The conversion is done at the moment of the tap, so it takes in the scale the body has
        // on that frame. That is what lets a test hit a button while the dialog is still growing
        // in.
        const eng::Vec2 world = dialog->getContainer()->convertToWorldSpace(point);
        tapWorld(world, after);
    }
    // The pause dialog's Save Game failing as `write` fails: the dialog that then says why.
    PopupGame* openSaveFailed(eng::FileUtils::WriteFunction write) {
        // The pause dialog itself turns into the failure message, so the pointer returned is the
        // one openPause() gave. The new content grows in again, and the caller has to wait for it.
        PopupGame* dialog = openPause();
        frames(kFramesShown);
        // Set only after the dialog has been shown, and taken out right after the tap, so that the
        // save is the one thing that meets the failing write. The log is captured to keep the
        // expected error out of the test's output.
        eng::FileUtils::setWriteFunctionForTesting(write);
        ::testing::internal::CaptureStderr();
        tapBody(dialog, kPauseSaveGame);
        ::testing::internal::GetCapturedStderr();
        eng::FileUtils::setWriteFunctionForTesting(nullptr);
        return dialog;
    }
    // Sends a tap in screen points, then runs the given number of frames in the same script, so
    // that the tap has been handled when this returns.
    void tapWorld(eng::Vec2 world, int after = 1) {
        run("tap " + std::to_string(world.x) + " " + std::to_string(world.y) + "\nframes " +
            std::to_string(after) + "\n");
    }
    // Returns the messages sent to the host since the last call, as a JSON list. "[]" followed by
    // a newline means that nothing was sent.
    std::string messages() { return reply("messages"); }
    eng::UserDefault& settings() { return eng::UserDefault::getInstance(); }
    // A promotion with a picture, as the download leaves it once all three files have arrived.
    void downloadPromotion(const std::string& link) {
        auto client = std::make_unique<eng::FakeHttpClient>();
        // The reference is taken before the client is moved into HttpClient, which owns it from
        // then on. It is good only until another client is set.
        eng::FakeHttpClient& http = *client;
        eng::HttpClient::setInstance(std::move(client));
        // The menu shown at launch has already made the downloader, on the failing client.
        DownloadLinkImageGame::destroyInstance();
        // The fake client and the addresses must both be in place before getInstance() makes the
        // downloader anew, or it would start its download without them.
        DownloadLinkImageGame::setAddresses("https://promo.test/flag", "https://promo.test/link",
                                            "https://promo.test/image");
        DownloadLinkImageGame::getInstance();
        http.respond("https://promo.test/flag", answer("true"));
        // The flag is answered on its own and given a frame, so that the downloader has read it
        // and gone on before the link and the picture are answered.
        frames(1);
        std::ifstream png(std::string(NR_TEST_ASSETS_DIR) + "Image/cut-scene-banner.png",
                          std::ios::binary);
        http.respond("https://promo.test/link", answer(link));
        http.respond("https://promo.test/image",
                     answer(std::vector<char>(std::istreambuf_iterator<char>(png), {})));
        // Another frame lets the last two answers be taken in. After it, getImageGame() has the
        // picture.
        frames(1);
    }
};

// The desktop host answers the leaderboard, the rating and a promotion without a link with a
// panel of its own over the dialog.
void closeHostPanel() {
    // A failed ASSERT leaves only this function, not the test that called it, so the test goes on
    // and may report more failures after this one.
    HostPanel* panel = HostPanel::find(eng::Director::getInstance().getRunningScene());
    ASSERT_NE(panel, nullptr) << "the host answers with its panel";
    panel->close();
}

TEST_F(PopupGameTest, DialogCarriesItsTagAndZAndIsReportedByKind) {
    // The dialogs are opened over the play scene one at a time, and each is removed before the
    // next so that dialog() has a single one to report.
    startPlay();
    const struct {
        typePopupGame kind;
        const char* name;
    } kinds[] = {
        {kPopupExitGame, "exit"},       {kPopupLoadResumeGame, "load_resume"},
        {kPopupPauseGame, "pause"},     {kPopupInstructionGame, "instruction"},
        {kPopupSettingGame, "setting"}, {kPopupExitShopGame, "exit_shop"},
    };
    EXPECT_EQ(dialog(), "null");
    for (const auto& kind : kinds) {
        PopupGame* opened = open(kind.kind, &scene());
        // The tag and the z order are compared with plain numbers rather than the class's own
        // constants, so a change to either shows up here.
        EXPECT_EQ(opened->getTag(), 1011);
        EXPECT_EQ(opened->getLocalZOrder(), 1000);
        EXPECT_EQ(opened->getContainer()->getPosition(), eng::Vec2(480, 320));
        EXPECT_EQ(dialog(), kind.name);
        opened->removeFromParent();
    }
}

TEST_F(PopupGameTest, GatedButtonsWaitForTheGrowInAndThenWork) {
    // Stored as a number before the level starts; the leaderboard message is expected to carry it
    // as the text "4321".
    settings().setIntegerForKey("HIGHT_SCORE_GAME", 4321);
    startPlay();
    const struct {
        typePopupGame kind;
        eng::Vec2 button;
        const char* message;
    } cases[] = {
        {kPopupSettingGame, kSettingRate, "{\"name\": \"rateGame\", \"params\": {}}"},
        {kPopupSettingGame, kSettingMore,
         "{\"name\": \"moreGame\", \"params\": {\"IdMoreGame\": \"\"}}"},
        {kPopupSettingGame, kSettingLeaderboard,
         "{\"name\": \"submitHighScoreLeaderboard\", \"params\": {\"key_heighScore\": \"4321\"}}"},
        {kPopupExitGame, kExitYes, "{\"name\": \"exitGameNow\", \"params\": {}}"},
    };
    for (const auto& c : cases) {
        PopupGame* dialog = open(c.kind, &scene());
        // The first tap comes 30 frames in and takes one frame itself. The six frames added
        // afterwards bring the total to 37, just past the 36 by which the dialog must be taking
        // input.
        frames(kFramesGrowing);
        EXPECT_FALSE(dialog->isFinishedShow());
        tapBody(dialog, c.button);
        EXPECT_EQ(messages(), "[]\n") << c.message;
        frames(kFramesShown - kFramesGrowing);
        ASSERT_TRUE(dialog->isFinishedShow());
        // This case has to stay last in the table: it asks the director to end the game and breaks
        // out of the loop, so any case after it would not run.
        if (std::string(c.message).find("exitGameNow") != std::string::npos) {
            // The desktop host ends the game on this message.
            tapBody(dialog, c.button);
            EXPECT_TRUE(eng::Director::getInstance().isEndRequested());
            break;
        }
        // Sending leaves the dialog as it is: the host's panel answers over it, and once
        // the panel is closed a second tap sends again.
        tapBody(dialog, c.button);
        // The host's panel lies over the dialog and would take the second tap, so it has to be
        // closed first.
        closeHostPanel();
        tapBody(dialog, c.button);
        closeHostPanel();
        // The early tap's check emptied the list, so it holds exactly the two later taps. A button
        // that locked itself after one use would leave a single message.
        EXPECT_EQ(messages(), std::string("[") + c.message + ", " + c.message + "]\n");
        EXPECT_TRUE(dialog->isFinishedShow());
        dialog->removeFromParent();
    }
}

// Tries both ways of closing, the button and the Back key, while the dialog is still growing in,
// and then the button again once it has been shown.
TEST_F(PopupGameTest, ResumeAndBackCloseThePauseDialogOnlyOnceItHasShown) {
    PopupGame* dialog = openPause();
    frames(kFramesGrowing);
    tapBody(dialog, kPauseResume);
    run("key back\nframes 1\n");
    // A dialog closed by mistake would take a moment to shrink away. Waiting out that time makes
    // sure that finding it still open means neither try had started to close it.
    frames(kFramesHidden);
    ASSERT_EQ(openDialog(), dialog) << "closed before it had shown";
    EXPECT_TRUE(scene().isPauseGame());

    frames(kFramesShown - kFramesGrowing);
    // The tap is followed by the whole shrink-out, since the dialog leaves the screen and play
    // resumes only when that is over.
    tapBody(dialog, kPauseResume, kFramesHidden);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(scene().isPauseGame()) << "closing over the play scene resumes play";
}

TEST_F(PopupGameTest, BackKeyClosesAShownPauseDialogAndResumesPlay) {
    openPause();
    frames(kFramesShown);
    run("key back\nframes " + std::to_string(kFramesHidden) + "\n");
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(scene().isPauseGame());
}

TEST_F(PopupGameTest, ShopBackOpensTheExitQuestionAndClosesItOnlyOnceShown) {
    // Without a play scene to begin with, the last check of this test can show that closing the
    // question did not make one.
    GameScene::clearInstance();
    eng::Director::getInstance().replaceScene(ShopScene::scene());
    run("frames 1\nkey back\nframes 1\n");
    PopupGame* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getKind(), kPopupExitShopGame);
    // The script above already ran one frame after Back opened the question, so 29 more make the
    // 30 of kFramesGrowing.
    frames(kFramesGrowing - 1);
    // Back is pressed at frame 30, too early, and 14 more frames follow. The question is then 44
    // frames old, so the next Back finds it fully shown.
    run("key back\nframes " + std::to_string(kFramesHidden) + "\n");
    ASSERT_EQ(openDialog(), dialog) << "Back closed the question before it had shown";
    run("key back\nframes " + std::to_string(kFramesHidden) + "\n");
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(GameScene::running(), nullptr) << "no play scene was made to resume";
}

TEST_F(PopupGameTest, ClosingADialogOverAnotherScreenResumesNothing) {
    // The dialog closes over a plain layer, where there is no paused game to go back to.
    eng::Layer* screen = showBareScreen();
    PopupGame* dialog = open(kPopupSettingGame, screen);
    frames(kFramesShown);
    tapBody(dialog, kSettingClose, kFramesHidden);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(GameScene::running(), nullptr) << "no play scene was made to resume";
}

TEST_F(PopupGameTest, TouchesOutsideTheButtonsReachNothingBeneath) {
    startPlay();
    // Counts the presses of a button placed under the dialog. The callback holds it by reference,
    // so it must stay alive as long as the button can be tapped.
    int beneath = 0;
    MButton* under = MButton::create(
        {.frameNormal = "btn-0.png", .frameTouch = "btn-1.png", .callback = [&beneath](eng::Ref*) {
             ++beneath;
         }});
    under->setPosition(150, 100);
    scene().addChild(under);
    PopupGame* dialog = open(kPopupSettingGame, &scene());
    frames(kFramesShown);
    // The first point is on the button beneath, and the second is one where the play scene answers
    // a touch by moving the rope. Both are tapped again at the end.
    for (const eng::Vec2 point : {eng::Vec2(150, 100), eng::Vec2(700, 300), eng::Vec2(480, 40)}) {
        tapWorld(point);
    }
    EXPECT_EQ(beneath, 0);
    EXPECT_FALSE(scene().isMoveRope()) << "the play scene saw a touch";
    EXPECT_EQ(messages(), "[]\n");

    // With the dialog gone, the same taps reach the screen again.
    dialog->hidePopupGame();
    // The dialog must be gone before the taps are repeated. Their success then proves that the
    // points were well chosen, and that the zero above was the dialog's doing and not a miss.
    frames(kFramesHidden);
    tapWorld({150, 100});
    EXPECT_EQ(beneath, 1);
    tapWorld({700, 300});
    EXPECT_TRUE(scene().isMoveRope());
}

TEST_F(PopupGameTest, PauseDialogWithoutPictureHasFiveButtonsWithCaptions) {
    PopupGame* dialog = openPause();
    frames(kFramesShown);
    EXPECT_EQ(dialog->getImageGame(), nullptr);
    // Height and text of each caption, in the order the body holds its children. The comparison
    // below therefore fixes the order as well as the places.
    std::vector<std::pair<float, std::string>> captions;
    int buttons = 0;
    for (eng::Node* child : dialog->getContainer()->getChildren()) {
        // The captions are looked for beside the buttons and not inside them, as both are direct
        // children of the body.
        if (dynamic_cast<MButton*>(child)) {
            ++buttons;
        } else if (auto* label = dynamic_cast<eng::Label*>(child)) {
            captions.emplace_back(label->getPositionY(), label->getString());
        }
    }
    EXPECT_EQ(buttons, 5);
    const std::vector<std::pair<float, std::string>> expected = {{174.0f, "Resume"},
                                                                 {89.0f, "Sound On"},
                                                                 {4.0f, "Instruction"},
                                                                 {-81.0f, "Top-Score"},
                                                                 {-166.0f, "Save Game"}};
    EXPECT_EQ(captions, expected);
}

TEST_F(PopupGameTest, PauseDialogWithPictureHasFourButtonsAndThePictureSendsMoreGame) {
    startPlay();
    downloadPromotion("https://store.test/other");
    // Read before the dialog opens, so that the test can check that the dialog shows this very
    // sprite and not a copy.
    eng::Sprite* picture = DownloadLinkImageGame::getInstance()->getImageGame();
    ASSERT_NE(picture, nullptr);
    // Paused only now, after the download, because the dialog chooses between its two layouts when
    // it is made.
    scene().handlePauseGame();
    messages();
    auto* dialog = dynamic_cast<PopupGame*>(scene().getChildByTag(PopupGame::kTagPopupGame));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getImageGame(), picture);
    EXPECT_EQ(picture->getParent(), dialog);
    EXPECT_EQ(picture->getLocalZOrder(), 100);
    EXPECT_EQ(picture->getPosition(), eng::Vec2(480, 519.5f));
    // The width after scaling is checked, as the picture file may have any size. Centred on x =
    // 480, the picture reaches from 362.5 to 597.5.
    EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScaleX(), 235);
    EXPECT_EQ(dialog->getContainer()->getPositionY(), 200);

    std::vector<std::pair<float, std::string>> captions;
    for (eng::Node* child : dialog->getContainer()->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child)) {
            captions.emplace_back(label->getPositionY(), label->getString());
        } else if (auto* background = dynamic_cast<eng::Scale9Sprite*>(child)) {
            EXPECT_EQ(background->getPreferredSize(), eng::Size(510, 570));
        }
    }
    // The same 85 points apart as in the dialog without a picture, but with Instruction left out:
    // 129.5, 44.5, -40.5, -125.5.
    const std::vector<std::pair<float, std::string>> expected = {
        {129.5f, "Resume"}, {44.5f, "Sound On"}, {-40.5f, "Top-Score"}, {-125.5f, "Save Game"}};
    EXPECT_EQ(captions, expected);

    // The picture answers once the dialog has shown, like every gated action.
    tapWorld({480, 519.5f});
    // The tap before this came right after the dialog was opened, so the picture had to ignore it.
    EXPECT_EQ(messages(), "[]\n");
    frames(kFramesShown);
    tapWorld({480, 519.5f});
    // A second tap, 110 points to the right at x = 590, is still inside the picture's right edge
    // at 597.5. It shows that the whole width answers and not just the middle.
    tapWorld({480 + 110, 519.5f});
    const std::string sent = "{\"name\": \"moreGame\", \"params\": "
                             "{\"IdMoreGame\": \"https://store.test/other\"}}";
    EXPECT_EQ(messages(), "[" + sent + ", " + sent + "]\n");

    // Resume stands at 129.5 in this layout, so kPauseResume, which is for five buttons, cannot be
    // used.
    tapBody(dialog, {0, 129.5f}, kFramesHidden);
    EXPECT_EQ(openDialog(), nullptr);
    // The sprite is read after its dialog has closed, so it has to outlive the dialog that showed
    // it.
    EXPECT_FALSE(picture->isRunning()) << "the picture leaves the screen with the dialog";
    EXPECT_FALSE(scene().isPauseGame());
}

TEST_F(PopupGameTest, PauseTopScoreSendsTheStoredBestEveryTime) {
    settings().setIntegerForKey("HIGHT_SCORE_GAME", 987);
    PopupGame* dialog = openPause();
    frames(kFramesShown);
    tapBody(dialog, kPauseTopScore);
    // Without this the host's panel would take the second tap, and only one message would be sent.
    closeHostPanel();
    tapBody(dialog, kPauseTopScore);
    const std::string sent = "{\"name\": \"submitHighScoreLeaderboard\", "
                             "\"params\": {\"key_heighScore\": \"987\"}}";
    EXPECT_EQ(messages(), "[" + sent + ", " + sent + "]\n");
}

TEST_F(PopupGameTest, SettingSoundSwitchFlipsFacesVolumeAndStoredSettingAtOnce) {
    startPlay();
    PopupGame* dialog = open(kPopupSettingGame, &scene());
    MButton* sound = dialog->getButtonSound();
    EXPECT_EQ(sound->getFrameNormal(), "sound-on-btn-0.png");
    EXPECT_EQ(sound->getFrameTouch(), "sound-on-btn-1.png");
    // Not gated: it works while the dialog is still growing in.
    frames(20);
    // Makes sure that the tap below really falls within the grow-in; otherwise it would say
    // nothing about the button working early.
    ASSERT_FALSE(dialog->isFinishedShow());
    tapBody(dialog, kSettingSound);
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
    // The faces for sound off are numbered the other way round from those for sound on: the one
    // ending in 1 is the resting face and the one ending in 0 the pressed face.
    EXPECT_EQ(sound->getFrameNormal(), "sound-off-btn-1.png");
    EXPECT_EQ(sound->getFrameTouch(), "sound-off-btn-0.png");
    // The names above are only what the button would use. This checks the frame that its sprite is
    // drawing now.
    EXPECT_EQ(sound->getSprite()->getFrameName(), "sound-off-btn-1.png");
    // Read back through the game's settings report, so the stored value itself is checked: 0 for
    // off and, after the second tap, 1 for on.
    EXPECT_EQ(JsonValue::parse(reply("settings"))["SAVE_ENABLE_MUSIC"].integer(), 0);

    tapBody(dialog, kSettingSound);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_EQ(sound->getFrameNormal(), "sound-on-btn-0.png");
    EXPECT_EQ(sound->getFrameTouch(), "sound-on-btn-1.png");
    EXPECT_EQ(JsonValue::parse(reply("settings"))["SAVE_ENABLE_MUSIC"].integer(), 1);
}

TEST_F(PopupGameTest, PauseSoundButtonFlipsItsCaption) {
    PopupGame* dialog = openPause();
    // Twenty frames fall short of the grow-in's end, so this button too is tested before the
    // dialog counts as shown.
    frames(20);
    tapBody(dialog, kPauseSound);
    EXPECT_EQ(dialog->getLabelSound()->getString(), "Sound Off");
    EXPECT_EQ(eng::AudioEngine::getInstance().getEffectsVolume(), 0.0f);
    tapBody(dialog, kPauseSound);
    EXPECT_EQ(dialog->getLabelSound()->getString(), "Sound On");
    EXPECT_EQ(eng::AudioEngine::getInstance().getEffectsVolume(), 1.0f);
}

TEST_F(PopupGameTest, DialogsOpenedWithTheSoundOffShowIt) {
    startPlay();
    // The volume is set directly and no dialog button is pressed, so each dialog has to choose its
    // face or caption from the state it finds when it is made. No frame runs before the checks.
    eng::AudioEngine::getInstance().setEffectsVolume(0);
    PopupGame* setting = open(kPopupSettingGame, &scene());
    EXPECT_EQ(setting->getButtonSound()->getFrameNormal(), "sound-off-btn-1.png");
    EXPECT_EQ(setting->getButtonSound()->getSprite()->getFrameName(), "sound-off-btn-1.png");
    setting->removeFromParent();
    PopupGame* pause = open(kPopupPauseGame, &scene());
    EXPECT_EQ(pause->getLabelSound()->getString(), "Sound Off");
}

TEST_F(PopupGameTest, InstructionPagesTurnAndTheirOkClosesThePauseAndResumesPlay) {
    PopupGame* dialog = openPause();
    // Not gated: the pause dialog turns into the pages while it is still growing in.
    frames(20);
    tapBody(dialog, kPauseInstruction);
    EXPECT_EQ(dialog->getKind(), kPopupInstructionGame);
    // Turning into the pages starts the wait over, so the full kFramesShown has to pass again
    // before Next works.
    EXPECT_FALSE(dialog->isFinishedShow());
    // The caption belonged to the pause content that was just taken away, and the dialog must not
    // keep a pointer to it.
    EXPECT_EQ(dialog->getLabelSound(), nullptr);
    EXPECT_TRUE(dialog->getInstruction(1)->isVisible());
    EXPECT_FALSE(dialog->getInstruction(2)->isVisible());
    frames(kFramesShown);
    tapBody(dialog, kInstructionNext);
    EXPECT_FALSE(dialog->getInstruction(1)->isVisible());
    EXPECT_TRUE(dialog->getInstruction(2)->isVisible());
    // The same point is tapped three times in all: page 1 to 2, page 2 to 3, and then the Ok that
    // closes the dialog.
    tapBody(dialog, kInstructionNext);
    EXPECT_TRUE(dialog->getInstruction(3)->isVisible());
    EXPECT_TRUE(scene().isPauseGame());
    tapBody(dialog, kInstructionNext, kFramesHidden);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(scene().isPauseGame());
}

// The close button lies under the pages (z 2 under 3) at their top right corner: each page's
// picture must be clear over the button's whole round face, pressed (its largest) included,
// or the page hides all but a sliver of it.
TEST_F(PopupGameTest, InstructionPagesLeaveTheWholeCloseButtonInSight) {
    PopupGame* dialog = open(kPopupInstructionGame, showBareScreen());
    frames(kFramesShown);
    MButton* close = nullptr;
    for (eng::Node* child : dialog->getContainer()->getChildren()) {
        auto* button = dynamic_cast<MButton*>(child);
        // The button is recognised by the file name of its resting face, so this has to be done
        // before it is pressed.
        if (button && button->getFrameNormal() == "close-btn-0.png") {
            close = button;
        }
    }
    ASSERT_NE(close, nullptr);
    const eng::Sprite* face = close->getSprite();
    const eng::Size faceSize = face->getContentSize();
    const eng::Vec2 centre = face->convertToWorldSpace({faceSize.width / 2, faceSize.height / 2});
    // The finger goes down and is not lifted, so the button keeps its pressed face and size for
    // the rest of the test.
    run("down " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\nframes 1\n");
    ASSERT_EQ(face->getFrameName(), "close-btn-1.png");
    // Half the width of the face as drawn, measured from the centre to the right edge after the
    // press. It therefore includes any growth of the pressed button.
    const float radius =
        face->convertToWorldSpace({faceSize.width, faceSize.height / 2}).x - centre.x;
    // With a radius near zero the loops below would test almost no points and pass without proving
    // anything.
    ASSERT_GT(radius, 15.0f);

    for (int page = 1; page <= 3; ++page) {
        const eng::Sprite* sheet = nullptr;
        for (eng::Node* child : dialog->getInstruction(page)->getChildren()) {
            // The first sprite among the page's children is taken as its picture; later ones are
            // passed over.
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child); sprite && !sheet) {
                sheet = sprite;
            }
        }
        ASSERT_NE(sheet, nullptr) << "page " << page;
        const Picture picture = readPicture(sheet->getFileName());
        ASSERT_GT(picture.width, 0) << sheet->getFileName();
        // The file can hold more pixels than the sprite has points. A picture 1000 pixels wide
        // drawn 500 points wide would give 2.
        const float pixelsPerPoint = picture.width / sheet->getContentSize().width;
        int covered = 0;
        std::string first;
        // Every half point of the face, and the picture's pixels around it that filtering
        // blends in.
        for (float dy = -radius; dy <= radius; dy += 0.5f) {
            for (float dx = -radius; dx <= radius; dx += 0.5f) {
                // The loops walk a square, so the points in its corners, outside the round face,
                // are left out.
                if (dx * dx + dy * dy > radius * radius) {
                    continue;
                }
                // Goes from the screen to the page's own points, so the position and scale of the
                // page and of the dialog are all accounted for.
                const eng::Vec2 local = sheet->convertToNodeSpace(centre + eng::Vec2(dx, dy));
                const int x = static_cast<int>(std::floor(local.x * pixelsPerPoint));
                // Points count upwards from the bottom, rows downwards from the top, so the height
                // is flipped. With a sheet 600 points high at 2 pixels per point, a point at 590
                // falls in row (600 - 590) * 2 = 20.
                const int y = static_cast<int>(
                    std::floor((sheet->getContentSize().height - local.y) * pixelsPerPoint));
                // Takes the most opaque of four neighbouring pixels. Those beyond the edge count
                // as clear, so a point beside the picture needs no special case.
                const int alpha = std::max({picture.alpha(x, y), picture.alpha(x + 1, y),
                                            picture.alpha(x, y + 1), picture.alpha(x + 1, y + 1)});
                // The count goes up only for covered points, and the pixel is noted only when the
                // count was still zero, so the message names the first one met.
                if (alpha > 0 && covered++ == 0) {
                    first = std::to_string(x) + ", " + std::to_string(y);
                }
            }
        }
        EXPECT_EQ(covered, 0) << sheet->getFileName()
                              << " covers the close button, first at pixel (" << first << ")";
    }
}

// Adds a saved game to the fixture. The save file holds the values, while two separate settings
// say whether Resume leads to the shop or to the game, so a test sets both parts by itself.
class PopupGameSavedTest : public PopupGameTest {
protected:
    void writeSave(int money) {
        // Level 7 and a bomb count of 2 are the same in every test, and the checks below expect
        // them; only the money varies.
        eng::ValueMap save;
        save["KEY_LEVEL"] = 7;
        save["KEY_SCORE"] = money;
        save["KEY_COUNT_BOMB"] = 2;
        ASSERT_TRUE(eng::writePlistFile(GameScene::savedGamePath(), save));
    }
    void setFlags(int shop, int game) {
        settings().setIntegerForKey("IS_SAVE_SCENE_SHOP", shop);
        settings().setIntegerForKey("IS_SAVE_GAME", game);
    }
    PopupGame* openLoad(int money = 1234) {
        // The save has to be on disk before the dialog is made, as the dialog's texts come from
        // it.
        writeSave(money);
        PopupGame* dialog = open(kPopupLoadResumeGame, showBareScreen());
        frames(kFramesShown);
        return dialog;
    }
};

// Money beyond what the game can hold is shown as Resume puts it back.
TEST_F(PopupGameSavedTest, LoadDialogShowsTheLevelAndMoneyThatResumePutsBack) {
    // The largest 32-bit number is cut down to play::kMaxMoney and a negative sum is raised to 0.
    // The dialog and the resumed game must agree on both.
    const struct {
        int saved;
        int resumed;
    } cases[] = {{1234, 1234}, {2147483647, play::kMaxMoney}, {-500, 0}};
    for (const auto& c : cases) {
        restart();
        // One flag has to be set, as Resume with neither just closes the dialog and puts nothing
        // back.
        setFlags(1, 0);
        PopupGame* dialog = openLoad(c.saved);
        const std::string texts = reply("state");
        const JsonValue shown = JsonValue::parse(texts);
        EXPECT_TRUE(showsText(shown, "Level 7")) << texts;
        EXPECT_TRUE(showsText(shown, "$" + std::to_string(c.resumed))) << texts;
        // Two frames are enough for the tap to be handled and the next scene to be made; the
        // values are already back by then.
        tapBody(dialog, kLoadResume, 2);
        EXPECT_EQ(GameScene::mScoreGame, c.resumed) << c.saved;
        EXPECT_EQ(GameScene::mIndexLevelGame, 7);
    }
}

TEST_F(PopupGameSavedTest, ResumeGoesWhereTheFlagsSayWithTheSavedValues) {
    const struct {
        int shop;
        int game;
        const char* scene;
    } cases[] = {
        {1, 0, "shop"}, {0, 1, "goal"}, {1, 1, "shop"}, // the shop flag is tested first
    };
    for (const auto& c : cases) {
        // A fresh game for each case; the old one goes first, as it removes its data folder.
        restart();
        setFlags(c.shop, c.game);
        PopupGame* dialog = openLoad();
        // The screen is named after two frames, well before the fade of kFramesFade would be over.
        tapBody(dialog, kLoadResume, 2);
        EXPECT_EQ(GameScene::mScoreGame, 1234) << c.scene;
        EXPECT_EQ(GameScene::mCountBombGame, 2) << c.scene;
        EXPECT_EQ(screen(), c.scene) << "flags " << c.shop << " " << c.game;
    }
}

TEST_F(PopupGameSavedTest, NewGameClearsTheFlagsOnceEvenWhenTappedTwice) {
    setFlags(1, 1);
    PopupGame* dialog = openLoad();
    // Reading the sounds empties their list as well, so the count at the end covers only what is
    // played after the tap.
    reply("sounds\n");
    // Worked out once for both taps, which then go out in one script with no frame between them.
    const eng::Vec2 world = dialog->getContainer()->convertToWorldSpace(kLoadNewGame);
    const std::string at = std::to_string(world.x) + " " + std::to_string(world.y);
    // Both taps land before the scene change takes effect.
    run("tap " + at + "\ntap " + at + "\nframes 2\n");
    EXPECT_EQ(settings().getIntegerForKey("IS_SAVE_SCENE_SHOP"), 0);
    EXPECT_EQ(settings().getIntegerForKey("IS_SAVE_GAME"), 0);
    EXPECT_EQ(screen(), "goal");
    // The goal screen plays this sound when it is made, so a second tap that made another screen
    // would show up as a count of 2.
    EXPECT_EQ(count(reply("sounds\n"), "sound/cut-scene.wav"), 1u) << "one goal screen made";
}

TEST_F(PopupGameSavedTest, ResumeWithNeitherFlagJustCloses) {
    setFlags(0, 0);
    PopupGame* dialog = openLoad();
    // Differs from the 1234 in the save, so finding 5 afterwards proves that Resume did not load
    // it.
    GameScene::mScoreGame = 5;
    tapBody(dialog, kLoadResume, kFramesHidden);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(GameScene::mScoreGame, 5);
}

TEST_F(PopupGameTest, SaveGameWritesTheSaveAndLeavesForTheMenuOnce) {
    // Set before the level starts and expected in the file below, so the money and the bomb count
    // have to survive the start of the level.
    run("money 250\ndynamite 3\n");
    PopupGame* dialog = openPause();
    frames(kFramesShown);
    const eng::Vec2 world = dialog->getContainer()->convertToWorldSpace(kPauseSaveGame);
    const std::string at = std::to_string(world.x) + " " + std::to_string(world.y);
    // No frame passes between the taps, so the second lands while the change to the menu is still
    // pending. The frames after them cover the whole fade.
    run("tap " + at + "\ntap " + at + "\nframes " + std::to_string(kFramesFade) + "\n");
    EXPECT_EQ(settings().getIntegerForKey("IS_SAVE_GAME"), 1);
    // The file is read back from disk, so the test sees what a later start of the game would find.
    const eng::ValueMap save = eng::readPlistFile(GameScene::savedGamePath());
    ASSERT_EQ(save.count("KEY_SCORE"), 1u);
    EXPECT_EQ(save.at("KEY_SCORE").asInt(), 250);
    EXPECT_EQ(save.at("KEY_LEVEL").asInt(), 1);
    EXPECT_EQ(save.at("KEY_COUNT_BOMB").asInt(), 3);
    EXPECT_FALSE(GameScene::isPlayGame);
    EXPECT_EQ(screen(), "menu");
}

// Raised by diskFull() so that the test can show that the engine's save really went through the
// replaced write.
int gWriteCalls = 0;

// Fails the way the system's write() does, by returning -1 with the cause in errno.
ssize_t diskFull(int, const void*, std::size_t) {
    ++gWriteCalls;
    errno = ENOSPC;
    return -1;
}

// A failure the game has no words of its own for, with one of the system's longest messages.
ssize_t badCharacters(int, const void*, std::size_t) {
    errno = EILSEQ;
    return -1;
}

// One way for a save to fail and the sentence the player must then be shown for it.
struct FailedSaveCase {
    const char* name;
    // Makes the next save fail, given the data folder.
    std::function<void(const std::filesystem::path& dir)> spoil;
    const char* reason;
    // Whether it is the folder's permissions that stop the save (they do not stop root).
    bool byPermissions = false;
};

// The player is told, in the paused game, and nothing that was saved before is lost.
TEST_F(PopupGameTest, SaveGameThatFailsSaysWhyAndKeepsThePlayerInThePausedGame) {
    namespace fs = std::filesystem;
    const FailedSaveCase cases[] = {
        {"a full disk",
         [](const fs::path&) { eng::FileUtils::setWriteFunctionForTesting(&diskFull); },
         "The disk is full."},
        {"a data folder that is a file",
         [](const fs::path& dir) {
             // A file takes the folder's place under the same name, so the path still exists but
             // nothing can be created inside it.
             fs::remove_all(dir);
             std::ofstream(dir) << "not a folder";
         },
         "The data folder is missing or is not a folder."},
        {"a read-only data folder",
         [](const fs::path& dir) {
             // The folder can still be listed and entered, but without the write permission no
             // file can be created in it or replaced.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "The data folder is read-only.", true},
        {"a saved game that is a link to a device",
         [](const fs::path& dir) {
             // The older save has to go first, as create_symlink() fails when the name is already
             // taken.
             fs::remove(dir / "game_data.plist");
             fs::create_symlink("/dev/full", dir / "game_data.plist");
         },
         "Something that is not a file is in its place."},
    };
    for (const FailedSaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // When a path ends in a slash, parent_path() drops only the slash: "/tmp/a/" becomes
        // "/tmp/a". So dir is the data folder itself.
        const fs::path dir =
            fs::path(eng::FileUtils::getInstance().getWritablePath()).parent_path();
        const std::string older = "an older saved game";
        std::ofstream(dir / "game_data.plist") << older;
        PopupGame* dialog = openPause();
        frames(kFramesShown);
        // The folder is spoiled only when the dialog is up, so that starting the level and pausing
        // run normally and the save alone meets the failure.
        c.spoil(dir);
        // Root may write in spite of the permissions, so the save would succeed and the case is
        // skipped. The permissions are given back first, so that the next restart can clear the
        // folder.
        if (c.byPermissions && ::access(dir.c_str(), W_OK) == 0) {
            fs::permissions(dir, fs::perms::owner_all);
            continue;
        }
        ::testing::internal::CaptureStderr();
        // Waits for the message to grow in as well, since its Ok is tapped further down.
        tapBody(dialog, kPauseSaveGame, kFramesShown);
        const std::string log = ::testing::internal::GetCapturedStderr();
        eng::FileUtils::setWriteFunctionForTesting(nullptr);

        const std::string shown = reply("state");
        const JsonValue parsed = JsonValue::parse(shown);
        EXPECT_EQ(parsed["scene"], "play");
        EXPECT_EQ(parsed["dialog"], "save_failed") << shown;
        EXPECT_TRUE(showsText(parsed, "The game could not be saved")) << shown;
        EXPECT_TRUE(showsText(parsed, c.reason)) << shown;
        EXPECT_TRUE(scene().isPauseGame());
        EXPECT_TRUE(GameScene::isPlayGame);
        EXPECT_NE(log.find("the game was not saved: cannot write"), std::string::npos) << log;
        EXPECT_EQ(settings().getIntegerForKey("IS_SAVE_GAME"), 0);
        std::error_code error;
        // When the folder was replaced by a file, or the save is a link to a device, this is false
        // and there is no older save to compare. The error code keeps the check from throwing.
        if (fs::is_regular_file(dir / "game_data.plist", error)) {
            std::ifstream in(dir / "game_data.plist");
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), older);
        }
        // A failed save must not leave its temporary file behind. If the folder cannot be opened,
        // the iterator with an error code starts at its end and the loop does nothing.
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos);
        }

        // Ok gives back the pause menu; its Resume, the game.
        tapBody(dialog, {0, -70}, kFramesShown);
        // It is the same object all along, going from pause to failure and back to pause, so the
        // pointer from openPause() is still right.
        EXPECT_EQ(dialog->getKind(), kPopupPauseGame);
        tapBody(dialog, kPauseResume, kFramesHidden);
        EXPECT_EQ(openDialog(), nullptr);
        EXPECT_FALSE(scene().isPauseGame());
        // Undoes the read-only case for the next restart. An error is ignored, as the other cases
        // do not depend on it.
        fs::permissions(dir, fs::perms::owner_all, error);
    }
    EXPECT_GT(gWriteCalls, 0) << "the full disk was met through the engine's write";
}

// What a shown dialog draws, in its body's points: the frame's box, how thick its border is
// drawn on screen along each axis, and the box of every text.
struct DialogLayout {
    eng::Rect frame;
    eng::Vec2 border;
    std::vector<std::pair<std::string, eng::Rect>> texts;
};

// Two opposite corners are enough, as both boxes have their sides along the axes.
bool contains(const eng::Rect& outer, const eng::Rect& inner) {
    return outer.containsPoint(inner.origin) &&
           outer.containsPoint({inner.getMaxX(), inner.getMaxY()});
}

// The comparisons are strict, so boxes that only touch do not overlap: one from 0 to 10 and one
// from 10 to 20 are apart.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Only direct children of the body are measured, so every box is in the same coordinates and can
// be compared without conversion. Texts inside a button are not seen.
DialogLayout layoutOf(const PopupGame* dialog) {
    DialogLayout layout;
    for (eng::Node* child : dialog->getContainer()->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child)) {
            layout.texts.emplace_back(label->getString(), label->getBoundingBox());
        } else if (auto* nine = dynamic_cast<eng::Scale9Sprite*>(child);
                   nine && nine->getLocalZOrder() == 0) {
            // The frame is the stretched sprite at z 0. Others, such as the plaque in the load
            // dialog, lie higher and are passed over.
            layout.frame = nine->getBoundingBox();
            const eng::Rect caps = nine->getCapInsets();
            // The inset is in the image's own measure, so it is multiplied by the scale of the
            // corners and then by that of the sprite. An inset of 40 at 0.5 and 1 gives a border
            // of 20.
            layout.border = {caps.origin.x * nine->getCapScale().x * nine->getScaleX(),
                             caps.origin.y * nine->getCapScale().y * nine->getScaleY()};
        }
    }
    return layout;
}

// Every dialog wears one frame, and keeps its texts clear of it and of each other.
TEST_F(PopupGameTest, EveryDialogHasTheSameFrameWithItsTextsInsideIt) {
    const ScopedStandInText measured;
    // Functions rather than ready dialogs, because opening one replaces the scene or starts the
    // level, which must wait until the dialog before it has been measured.
    const struct {
        const char* name;
        std::function<PopupGame*()> open;
    } dialogs[] = {
        {"exit",
         [this] {
             return open(kPopupExitGame, showBareScreen());
         }},
        {"exit shop",
         [this] {
             return open(kPopupExitShopGame, showBareScreen());
         }},
        {"setting",
         [this] {
             return open(kPopupSettingGame, showBareScreen());
         }},
        {"load",
         [this] {
             // Makes a real save through the game, with a two-digit level and a very large sum, so
             // that the dialog has long texts to fit in.
             run("level 45\nframes 31\nmoney 1000000000\nsave\nframes 31\n");
             return open(kPopupLoadResumeGame, showBareScreen());
         }},
        {"pause",
         [this] {
             return openPause();
         }},
        {"save failed",
         [this] {
             return openSaveFailed(&diskFull);
         }},
        {"save failed in the system's long words",
         [this] {
             return openSaveFailed(&badCharacters);
         }},
    };
    // Room between a text and the inside of the frame.
    constexpr float kMargin = 8;
    std::optional<eng::Vec2> border;
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        PopupGame* dialog = d.open();
        frames(kFramesShown);
        const DialogLayout layout = layoutOf(dialog);
        EXPECT_FLOAT_EQ(layout.border.x, layout.border.y) << "the corners are square";
        // The first dialog sets the measure and all later ones are held to it, so no thickness is
        // written into the test.
        if (!border) {
            border = layout.border;
        }
        EXPECT_FLOAT_EQ(layout.border.x, border->x) << "as thick as the first dialog's frame";
        // The frame's box drawn in by the border and the margin on every side. With a width of 510
        // and a border of 20, 510 - 2 * (20 + 8) = 454 points are left for texts.
        const eng::Rect inside(layout.frame.getMinX() + layout.border.x + kMargin,
                               layout.frame.getMinY() + layout.border.y + kMargin,
                               layout.frame.size.width - 2 * (layout.border.x + kMargin),
                               layout.frame.size.height - 2 * (layout.border.y + kMargin));
        // Without any text the loops below would pass while checking nothing.
        ASSERT_FALSE(layout.texts.empty());
        for (std::size_t i = 0; i < layout.texts.size(); ++i) {
            const auto& [content, box] = layout.texts[i];
            EXPECT_TRUE(contains(inside, box)) << '"' << content << "\" runs into the frame";
            // Starting after i compares each pair once and never a text with itself.
            for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
                EXPECT_FALSE(overlap(box, layout.texts[j].second))
                    << '"' << content << "\" overlaps \"" << layout.texts[j].first << '"';
            }
        }
        dialog->removeFromParent();
    }
}

// The level and the money read as one line, "Level 7 & $1234", centred on a plaque, however
// long the numbers are.
TEST_F(PopupGameSavedTest, LoadDialogShowsTheSavedGameAsOneCentredLineOnAPlaque) {
    const ScopedStandInText measured;
    // The shortest sum and one beyond the limit, which the dialog shows as $1000000000, give the
    // narrowest and the widest line.
    for (const int money : {0, 2147483647}) {
        SCOPED_TRACE(money);
        setFlags(0, 1);
        PopupGame* dialog = openLoad(money);
        std::vector<std::pair<std::string, eng::Rect>> line;
        std::optional<eng::Rect> plaque;
        for (eng::Node* child : dialog->getContainer()->getChildren()) {
            auto* label = dynamic_cast<eng::Label*>(child);
            // The three parts of the line are separate labels, told from the dialog's other texts
            // by how they begin.
            if (label && (label->getString().starts_with("Level ") || label->getString() == "&" ||
                          label->getString().starts_with("$"))) {
                line.emplace_back(label->getString(), label->getBoundingBox());
            } else if (auto* nine = dynamic_cast<eng::Scale9Sprite*>(child);
                       nine && nine->getLocalZOrder() > 0) {
                // Above z 0, so this is not the dialog's frame.
                plaque = nine->getBoundingBox();
            }
        }
        // Stops the test before the indexing below if a part is missing or another text was taken
        // for one.
        ASSERT_EQ(line.size(), 3u);
        EXPECT_EQ(line[0].first, "Level 7");
        EXPECT_EQ(line[1].first, "&");
        EXPECT_EQ(line[2].first, money == 0 ? "$0" : "$1000000000");
        for (std::size_t i = 1; i < line.size(); ++i) {
            // The space from the right edge of one part to the left edge of the next. If the parts
            // had fixed places, a long sum would make it too small or a short one too large.
            const float gap = line[i].second.getMinX() - line[i - 1].second.getMaxX();
            EXPECT_GE(gap, 4) << line[i].first;
            EXPECT_LE(gap, 20) << line[i].first << " is far from " << line[i - 1].first;
            EXPECT_FLOAT_EQ(line[i].second.getMinY() + line[i].second.size.height / 2,
                            line[0].second.getMinY() + line[0].second.size.height / 2);
        }
        const float left = line.front().second.getMinX();
        const float right = line.back().second.getMaxX();
        // The body's middle is x = 0, so a centred line reaches equally far to both sides, as from
        // -120 to 120.
        EXPECT_NEAR((left + right) / 2, 0, 0.5f) << "centred";
        ASSERT_TRUE(plaque.has_value()) << "the line sits on a plaque";
        for (const auto& [content, box] : line) {
            EXPECT_TRUE(contains(*plaque, box)) << content;
        }
        dialog->removeFromParent();
    }
}

TEST_F(PopupGameTest, ExitNoClosesAndExitShopYesLeavesForTheMenu) {
    // Both dialogs are opened on this one screen, the second after the first has closed.
    eng::Layer* bare = showBareScreen();
    PopupGame* exit = open(kPopupExitGame, bare);
    frames(kFramesShown);
    tapBody(exit, kExitNo, kFramesHidden);
    EXPECT_EQ(openDialog(), nullptr);
    // No answers the question without a word to the host, while Yes in this dialog would send
    // exitGameNow.
    EXPECT_EQ(messages(), "[]\n");

    PopupGame* exitShop = open(kPopupExitShopGame, bare);
    frames(kFramesShown);
    tapBody(exitShop, kExitYes, 2);
    EXPECT_FALSE(exitShop->isFinishedShow());
    EXPECT_EQ(screen(), "menu");
}

} // namespace
