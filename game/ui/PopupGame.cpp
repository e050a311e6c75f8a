// The dialogs over the menu, the play scene and the shop. In order:
//   1. The dialogs' look and small helpers: frames, buttons, captions, the stored settings
//      the dialogs change, Save Game's failure in words (namespace).
//   2. Making a dialog of a kind, its dimmed backdrop, frame and container (create to
//      addBackground).
//   3. Each kind's content: exit questions, load and resume with the saved game's card,
//      pause, the instructions, Save Game's failure, the settings (initExitQuestion to
//      initSettingGame).
//   4. Showing, hiding and removing a dialog; the instruction pages (finishedShowPopup to
//      nextInstruction).
//   5. What each button does (callbackNewLoadGame to callbackSoundPopupPause).
//   6. Entering and leaving, the promotion picture's touch (onEnter to onTouchBegan).
#include "ui/PopupGame.h"

#include "app/AssetNames.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/MessageBridge.h"
#include "engine/UserDefault.h"
#include "gameplay/GameScene.h"
#include "platform/DownloadLinkImageGame.h"
#include "platform/StoredKeys.h"
#include "ui/DialogLook.h"
#include "ui/MButton.h"
#include "ui/MenuScene.h"
#include "ui/PopupScene.h"
#include "ui/SoundSwitch.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

namespace {

using dialog_look::kCaptionColor;
using dialog_look::kChoiceButton;
using dialog_look::kFont;
// Full black and full red, used where the wood's caption colour would not do: the questions'
// words, the failure's reason and its title.
constexpr eng::Color4B kBlack = {0, 0, 0, 255};
constexpr eng::Color4B kRed = {255, 0, 0, 255};
// The palette's red, softer than kRed, for the saved game's values.
constexpr eng::Color4B kWarmRed = {214, 69, 55, 255};
// The same for the plaque inside the load dialog.
constexpr float kCardFrameScale = 0.35f;
constexpr eng::Vec2 kCentre = {0.5f, 0.5f};
// Seconds of fade when a dialog button leads to another scene. The callbacks that change scene
// clear mIsFinishedShow first, so a second press within this half second starts no second change.
constexpr float kSceneFade = 0.5f;
constexpr float kElasticPeriod = 0.6f;
// The body's scale both at the start of its grow-in and at the end of its shrinking, so the two
// animations mirror each other.
constexpr float kScaleHidden = 0.1f;
// The widest line of the reason a save failed: the save-failed frame's inside (630 points
// less its 24-point border on each side) less a margin.
constexpr float kWidthReason = 540.0f;
// Width of the promotion picture over the pause dialog, in points.
constexpr float kWidthImageGame = 235.0f;

// The sound switch's frames at rest and pressed. The sound-off pair is swapped, so the switch
// looks pushed in while the sound is off.
struct SoundFaces {
    const char* frameNormal;
    const char* frameTouch;
};
constexpr SoundFaces kSoundOn = {asset::frame::kSoundOnButton, asset::frame::kSoundOnButtonPressed};
constexpr SoundFaces kSoundOff = {asset::frame::kSoundOffButtonPressed,
                                  asset::frame::kSoundOffButton};

// The dialogs' buttons; each dialog gives the priority and the callback where it builds one.
// Frames at rest and pressed, then the scales at rest and pressed (x, y).
const MButtonDef kCloseButton = {asset::frame::kCloseButton, asset::frame::kCloseButtonPressed,
                                 0.65f, 0.7f};
const MButtonDef kQuestionButton = {
    asset::frame::kButton, asset::frame::kButtonPressed, {0.53f, 0.8f}, {0.533f, 0.81f}};
const MButtonDef kPauseButton = {
    asset::frame::kButton, asset::frame::kButtonPressed, {1.1f, 0.92f}, {1.105f, 0.93f}};
const MButtonDef kSettingButton = {
    asset::frame::kButton, asset::frame::kButtonPressed, {1.1f, 0.92f}, {1.11f, 0.95f}};
const MButtonDef kNextButton = {
    asset::frame::kButton, asset::frame::kButtonPressed, {0.51f, 0.65f}, {0.517f, 0.67f}};
// Starts with the sound-on faces only as a default: initSettingGame() sets the pair that fits the
// stored setting as soon as the button is made.
const MButtonDef kSoundButton = {
    kSoundOn.frameNormal, kSoundOn.frameTouch, {0.9f, 0.8f}, {0.91f, 0.815f}};
const MButtonDef kLeaderboardButton = {asset::frame::kLeaderboardButton,
                                       asset::frame::kLeaderboardButtonPressed,
                                       {0.9f, 0.8f},
                                       {0.91f, 0.815f}};

using dialog_look::text;

eng::Label* caption(const std::string& content, float size, eng::Vec2 position) {
    return text(content, size, kCaptionColor, position);
}

// Writes and flushes in one step, so the change does not wait for some later flush and is on
// record before the caller goes on to change scene.
void storeSetting(const stored::Key& key, int value) {
    stored::writeSetting(key, value);
    eng::UserDefault::getInstance().flush();
}

// Why Save Game failed, in words a player can act on.
std::string plainReason(const std::error_code& error) {
    // Two std::error_code values are equal only when number and category both match. A code must
    // therefore carry the generic category to be recognised here; the same number in another
    // category falls through to the system's own words at the end.
    const auto is = [&error](int value) {
        return error == std::error_code(value, std::generic_category());
    };
    if (is(ENOSPC) || is(EDQUOT) || is(EFBIG)) {
        return "The disk is full.";
    }
    if (is(EROFS) || is(EACCES) || is(EPERM)) {
        return "The data folder is read-only.";
    }
    if (is(ENOTDIR) || is(ENOENT)) {
        return "The data folder is missing or is not a folder.";
    }
    // Two ways of saying the same thing: the errno value for a directory, and the engine's own
    // code for a target that is no regular file.
    if (is(EISDIR) || error == eng::notARegularFile()) {
        return "Something that is not a file is in its place.";
    }
    // The fallback for codes not named above. Only the first letter is changed, so a message
    // "timed out" reads "The system says: Timed out."
    std::string message = error.message();
    if (!message.empty()) {
        // std::toupper takes an int that must fit an unsigned char. Without the inner cast a
        // character above 127 could arrive as a negative number, which is undefined behaviour.
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    }
    return "The system says: " + message + ".";
}

void showScene(eng::Scene* scene) {
    eng::Director::getInstance().replaceScene(scene, kSceneFade);
}

// Takes the definition by value, so filling in the priority and the callback leaves the shared
// constant as it was. The callback drops the sender that MButton passes, which lets the dialogs
// hand over plain actions without parameters.
MButton* button(MButtonDef def, std::int32_t priority, std::function<void()> action) {
    def.priority = priority;
    def.callback = [action = std::move(action)](eng::Ref*) {
        action();
    };
    return MButton::create(def);
}

} // namespace

// Places the dialog at its parent's origin, stores the kind and then builds the content, which
// starts its grow-in at once. The kind is stored before the init call because the instruction
// pages set it again through turnInto(). The blocker that takes stray touches is added only in
// onEnter().
PopupGame* PopupGame::create(typePopupGame kind) {
    PopupGame* popup = eng::makeAutoreleased<PopupGame>();
    popup->setAnchorPoint({0, 0});
    popup->setPosition(0, 0);
    popup->setLocalZOrder(kZOrderPopupGame);
    popup->setTag(kTagPopupGame);
    popup->mKind = kind;
    switch (kind) {
    case kPopupExitGame:
        popup->initExitGame();
        break;
    case kPopupLoadResumeGame:
        popup->initLoadResumeGame();
        break;
    case kPopupPauseGame:
    case kPopupSaveFailedGame:
        // Overwrites the kind stored above, so that getKind() names the menu that is really built.
        // The failure message needs an error to explain, and create() is given none.
        popup->mKind = kPopupPauseGame;
        popup->initPauseGame();
        break;
    case kPopupInstructionGame:
        popup->initInstructionGame();
        break;
    case kPopupSettingGame:
        popup->initSettingGame();
        break;
    case kPopupExitShopGame:
        popup->initExitShopGame();
        break;
    }
    return popup;
}

// Looks exactly two levels down, at the children of the scene's own children, so a dialog added
// deeper than a layer is not found. The cast passes over a node of another type that happens to
// carry the same tag.
const PopupGame* PopupGame::openIn(const eng::Scene& scene) {
    for (eng::Node* layer : scene.getChildren()) {
        if (auto* dialog = dynamic_cast<const PopupGame*>(layer->getChildByTag(kTagPopupGame))) {
            return dialog;
        }
    }
    return nullptr;
}

PopupGame::~PopupGame() = default;

// Page 1 is the first element, hence the minus one. The assert is gone in builds with NDEBUG, so
// keeping to 1 to 3 is the caller's duty. The result is null until initInstructionGame() has built
// the pages.
eng::Node* PopupGame::getInstruction(int page) const {
    assert(page >= 1 && page <= 3 && "getInstruction: the pages are numbered 1 to 3");
    eng::Node* const pages[] = {mInstruction1, mInstruction2, mInstruction3};
    return pages[page - 1];
}

// The dim layer is a child of the dialog and not of the body. It therefore stays at full size
// while the body grows or shrinks, and it remains when turnInto() swaps one body for another.
void PopupGame::initLayerColor() {
    setContentSize({960, 640});
    eng::LayerColor* dim = eng::LayerColor::create({0, 0, 0, 200}, 960, 640);
    dim->setPosition(0, 0);
    addChild(dim);
}

// Must run before anything is added to the body, since the other builders fill mContainer.
// Positions in the body count from its centre, so {0, 0} in a dialog is the middle of the screen
// unless the body is moved afterwards.
void PopupGame::initContainer() {
    mContainer = eng::Node::create();
    mContainer->setAnchorPoint(kCentre);
    mContainer->setPosition(480, 320);
    addChild(mContainer);
    mContainer->setScale(kScaleHidden);
    // The flag that lets the buttons act is set as the last step of this sequence, after the
    // elastic swing and the short delay. A body built without the sequence would leave
    // hidePopupGame() and the guarded callbacks dead.
    mContainer->runAction(eng::Sequence::create(
        {eng::EaseElasticOut::create(eng::ScaleTo::create(mDurationShow, 1.0f), kElasticPeriod),
         eng::DelayTime::create(mDelayShow),
         eng::CallFunc::create([this] { finishedShowPopup(); })}));
}

eng::Scale9Sprite* PopupGame::addBackground(eng::Size preferred, float scaleX, float scaleY) {
    eng::Scale9Sprite* background =
        eng::Scale9Sprite::create(dialog_look::kPicture, dialog_look::kCaps);
    background->setPreferredSize(preferred);
    background->setAnchorPoint(kCentre);
    background->setPosition(0, 0);
    background->setScaleX(scaleX);
    background->setScaleY(scaleY);
    // Dividing by the node's scale cancels that scale for the border alone. The exit question is
    // 845 x 0.52 = 439.4 points wide and 400 x 0.47 = 188 high, yet its border comes out at
    // kFrameScale both ways.
    background->setCapScale({dialog_look::kFrameScale / scaleX, dialog_look::kFrameScale / scaleY});
    mContainer->addChild(background, 0);
    return background;
}

// Shared by the two exit questions, which differ only in their words and in what Yes does. The
// member pointer is copied into the button's callback and called on this dialog. No always just
// closes it.
void PopupGame::initExitQuestion(const char* question, void (PopupGame::*onYes)()) {
    initLayerColor();
    initContainer();
    addBackground({845, 400}, 0.52f, 0.47f);
    mContainer->addChild(text(question, 30, kBlack, {0, 40}), 1);
    MButton* no = button(kQuestionButton, mPriority, [this] { hidePopupGame(); });
    no->setPosition(95, -37);
    mContainer->addChild(no, 4);
    MButton* yes = button(kQuestionButton, mPriority, [this, onYes] { (this->*onYes)(); });
    yes->setPosition(-95, -37);
    mContainer->addChild(yes, 4);
    // The captions are siblings of the buttons, one z level higher, and take their x from the
    // buttons, so moving a button moves its caption too. They sit one point lower than the
    // button's centre.
    const float captionY = no->getPositionY() - 1;
    mContainer->addChild(caption("No", 30, {no->getPositionX(), captionY}), 5);
    mContainer->addChild(caption("Yes", 30, {yes->getPositionX(), captionY}), 5);
}

// Yes sends a message and leaves the dialog open, because leaving the game is up to the receiver.
void PopupGame::initExitGame() {
    initExitQuestion("Do you want to exit game?", &PopupGame::callbackExitGame);
}

// Yes here changes to the menu scene, so the dialog goes together with the shop.
void PopupGame::initExitShopGame() {
    initExitQuestion("Do you want to exit shop?", &PopupGame::callbackMenuSceneFromShop);
}

void PopupGame::initLoadResumeGame() {
    initLayerColor();
    initContainer();
    // Taller than the other dialogs, so that its four lines and its buttons get even room.
    addBackground({860, 540}, 0.7f, 0.7f);
    // The values Resume puts back.
    const eng::ValueMap save = GameScene::offeredSavedGame().values;
    mContainer->addChild(text("Your saved game is", 24, kBlack, {0, 126}), 1);
    addSavedGameCard(GameScene::savedLevel(save), GameScene::savedMoney(save), 71);
    mContainer->addChild(text("Resume a saved game or start a new game ?", 24, kBlack, {0, 0}), 1);
    mContainer->addChild(
        text("Your saved game will be lost if you start a new one", 24, kBlack, {0, -44}), 1);

    const struct {
        const char* caption;
        eng::Vec2 position;
        void (PopupGame::*action)();
    } rows[] = {
        {"New Game", {-123, -112}, &PopupGame::callbackNewLoadGame},
        {"Resume", {123, -112}, &PopupGame::callbackResumeLoadGame},
    };
    // The callback copies the row's member pointer and not a reference to the row: the table is a
    // local and is gone long before a button is pressed. The pause and setting dialogs build their
    // buttons the same way.
    for (const auto& row : rows) {
        MButton* choice =
            button(kChoiceButton, mPriority, [this, action = row.action] { (this->*action)(); });
        choice->setPosition(row.position);
        mContainer->addChild(choice, 4);
        mContainer->addChild(caption(row.caption, 25, row.position), 5);
    }
    // Closing leaves the stored save marks as they are; only New Game clears them.
    MButton* close = button(kCloseButton, mPriority, [this] { hidePopupGame(); });
    // Just inside the frame's top right corner, which lies at (860 x 0.7 / 2, 540 x 0.7 / 2) =
    // (301, 189). A change to the frame's size needs a matching change here.
    close->setPosition(294, 172.5f);
    mContainer->addChild(close, 5);
}

// Measures the three labels first and only then places them, because the width of the line depends
// on the digits. The plaque follows the line but never gets narrower than 300 points: a line of
// 200 needs 200 + 72 = 272 and gets 300, a line of 260 gets 332.
void PopupGame::addSavedGameCard(int level, int money, float centreY) {
    constexpr float kGap = 12;
    constexpr float kPaddingX = 36;
    constexpr eng::Size kSmallest = {300, 64};
    // Anchored at the left edge and the vertical middle, so the x given later is where each piece
    // begins and the two font sizes share a centre line.
    eng::Label* parts[] = {
        text("Level " + std::to_string(level), 38, kWarmRed, {}, {0, 0.5f}),
        text("&", 36, kCaptionColor, {}, {0, 0.5f}),
        text("$" + std::to_string(money), 36, kWarmRed, {}, {0, 0.5f}),
    };
    // Three pieces have two gaps between them, so the sum starts at 24.
    float width = kGap * (std::size(parts) - 1);
    for (eng::Label* part : parts) {
        width += part->getContentSize().width;
    }
    // A plaque of the dialog's own wood, its frame thinner than the dialog's.
    eng::Scale9Sprite* card = eng::Scale9Sprite::create(dialog_look::kPicture, dialog_look::kCaps);
    card->setPreferredSize({std::max(kSmallest.width, width + 2 * kPaddingX), kSmallest.height});
    card->setCapScale({kCardFrameScale, kCardFrameScale});
    card->setPosition(0, centreY);
    mContainer->addChild(card, 1);
    // One line centred as a whole, whatever the lengths of the numbers.
    float x = -width / 2;
    // With pieces 100, 20 and 56 wide the line is 200 long: they start at -100, 12 and 44, and the
    // last ends at 100.
    for (eng::Label* part : parts) {
        part->setPosition(x, centreY);
        mContainer->addChild(part, 2);
        x += part->getContentSize().width + kGap;
    }
}

// The picture must be fetched before the body is built, because initPauseBody() picks its layout
// by whether mImageGame is set.
void PopupGame::initPauseGame() {
    initLayerColor();
    mImageGame = DownloadLinkImageGame::getInstance()->getImageGame();
    if (mImageGame) {
        // The same picture node is shown by one pause dialog after another, and a node can have
        // only one parent, so it is taken from its old one before it is added here.
        mImageGame->removeFromParent(false);
        // Scales by width alone and so keeps the picture's proportions: one 470 points wide gets
        // scale 0.5.
        mImageGame->setScale(kWidthImageGame / mImageGame->getContentSize().width);
        mImageGame->setPosition(480, 519.5f);
        addChild(mImageGame, 100);
    }
    initPauseBody();
}

// Builds only what turnInto() removes, so the failure message's Ok can call it again while the dim
// layer and the picture stay. With a picture the frame is 570 x 0.7 = 399 points high instead of
// 514.5 and its centre drops from 320 to 200. That puts its top edge at 399.5, under the picture
// centred at 519.5.
void PopupGame::initPauseBody() {
    initContainer();
    eng::Scale9Sprite* background = addBackground({510, 735}, 0.7f, 0.7f);
    float topY = -7 + 181;
    if (mImageGame) {
        background->setPreferredSize({510, 570});
        mContainer->setPositionY(200);
        topY = -51.5f + 181;
    }
    // The shorter frame has room for four buttons, so Instruction is left out when the picture is
    // shown.
    addPauseButtons(topY, !mImageGame);
}

void PopupGame::addPauseButtons(float topY, bool withInstruction) {
    // Made ahead of the table because it is needed twice: as the caption of its row, and as the
    // member that callbackSoundPopupPause() rewrites.
    mLabelSound = caption("Sound On", 28, {});
    mLabelSound->setString(isSoundOff() ? "Sound Off" : "Sound On");
    const struct {
        eng::Label* label;
        void (PopupGame::*action)();
        bool shown;
    } rows[] = {
        {caption("Resume", 28, {}), &PopupGame::hidePopupGame, true},
        {mLabelSound, &PopupGame::callbackSoundPopupPause, true},
        {caption("Instruction", 28, {}), &PopupGame::initInstructionGame, withInstruction},
        {caption("Top-Score", 28, {}), &PopupGame::callbackTopScoreGame, true},
        {caption("Save Game", 28, {}), &PopupGame::callbackBackToMenu, true},
    };
    float y = topY;
    for (const auto& row : rows) {
        // A row left out does not move y on, so the buttons below close up. Without a picture they
        // sit at 174, 89, 4, -81 and -166; with one, at 129.5, 44.5, -40.5 and -125.5.
        if (!row.shown) {
            continue;
        }
        MButton* item =
            button(kPauseButton, mPriority, [this, action = row.action] { (this->*action)(); });
        item->setPosition(0, y);
        mContainer->addChild(item, 2);
        row.label->setPosition(0, y);
        mContainer->addChild(row.label, 3);
        y -= 85;
    }
}

// Closes the dialog to input until the next body has grown in, and drops the pointers to widgets
// that go with the old body. mContainer itself is not reset, so a caller has to follow with
// initContainer(), directly or through initPauseBody().
void PopupGame::turnInto(typePopupGame kind) {
    mIsFinishedShow = false;
    mKind = kind;
    // There is no body yet when create() makes the instruction pages directly.
    if (mContainer) {
        removeChild(mContainer);
        mButtonSound = nullptr;
        mLabelSound = nullptr;
    }
}

// Reached from create() and from the Instruction buttons of the pause and setting dialogs. The
// three pages lie on top of each other with only the first visible, and nextInstruction() moves
// the visibility along.
void PopupGame::initInstructionGame() {
    turnInto(kPopupInstructionGame);
    initContainer();

    constexpr eng::Vec2 kNextPosition = {0, -148};
    MButton* next = button(kNextButton, mPriority, [this] { nextInstruction(); });
    next->setPosition(kNextPosition);
    mContainer->addChild(next, 4);
    MButton* close = button(kCloseButton, mPriority, [this] { hidePopupGame(); });
    close->setPosition(290, 185);
    mContainer->addChild(close, 2);

    // Addresses of the members, so that the loop can fill all three.
    eng::Node** pages[] = {&mInstruction1, &mInstruction2, &mInstruction3};
    for (int i = 0; i < 3; ++i) {
        eng::Node* page = eng::Node::create();
        page->setAnchorPoint(kCentre);
        page->setPosition(0, 0);
        page->setVisible(i == 0);
        mContainer->addChild(page, 3);
        eng::Sprite* picture = eng::Sprite::create(asset::picture::kInstructions[i]);
        picture->setPosition(-1.2f, 0);
        picture->setScale(0.75f);
        page->addChild(picture);
        // Above the Next button, which sits over the pages in the body.
        eng::Label* label = caption(i < 2 ? "Next" : "Ok", 26, kNextPosition);
        label->setGlobalZOrder(1);
        page->addChild(label);
        *pages[i] = page;
    }
}

// Swaps the pause menu for the message inside the same dialog, so the game underneath stays
// paused. The title and the button are made before the reason, because the reason is placed
// between their edges.
void PopupGame::initSaveFailedGame(const std::error_code& error) {
    turnInto(kPopupSaveFailedGame);
    initContainer();
    addBackground({900, 400}, 0.7f, 0.7f);
    // Clear of the promotion picture, as the pause menu's body is.
    if (mImageGame) {
        mContainer->setPositionY(200);
    }
    eng::Label* title = text("The game could not be saved", 30, kRed, {0, 70});
    mContainer->addChild(title, 1);
    constexpr eng::Vec2 kOkPosition = {0, -70};
    // Goes back to the pause menu instead of closing. The check matters because turnInto() and
    // initPauseBody(), unlike hidePopupGame(), do not look at the flag themselves.
    MButton* ok = button(kChoiceButton, mPriority, [this] {
        if (mIsFinishedShow) {
            turnInto(kPopupPauseGame);
            initPauseBody();
        }
    });
    ok->setPosition(kOkPosition);
    mContainer->addChild(ok, 4);
    mContainer->addChild(caption("Ok", 25, kOkPosition), 5);
    // The system's own words can be long: they wrap inside the frame, centred in the room
    // between the title and the button.
    eng::Label* reason = eng::Label::createWithTTF(plainReason(error), kFont, 24, kWidthReason,
                                                   eng::TextHAlignment::Center);
    reason->setTextColor(kBlack);
    // rect() is taken relative to the button's position, so the position is added to bring it into
    // the body's coordinates, where the title's box already is. If the title ended at 55 and the
    // button began at -45, the reason would be centred at 5.
    const float okTop = kOkPosition.y + ok->rect().getMaxY();
    reason->setPosition(0, (title->getBoundingBox().getMinY() + okTop) / 2);
    mContainer->addChild(reason, 1);
}

// The sound switch is kept in mButtonSound, because its faces change while the dialog is open. The
// pause menu shows the same setting as words and keeps mLabelSound instead.
void PopupGame::initSettingGame() {
    initLayerColor();
    initContainer();
    addBackground({510, 620}, 0.7f, 0.7f);
    mButtonSound = button(kSoundButton, mPriority, [this] { callbacSoundGame(); });
    const SoundFaces& faces = isSoundOff() ? kSoundOff : kSoundOn;
    mButtonSound->setFileImageTouch(faces.frameNormal, faces.frameTouch);
    mButtonSound->setPosition(70, 140);
    mContainer->addChild(mButtonSound, 2);
    MButton* leaderboard =
        button(kLeaderboardButton, mPriority, [this] { callbackTopScoreGame(); });
    leaderboard->setPosition(-70, 140);
    mContainer->addChild(leaderboard, 2);

    const struct {
        const char* caption;
        float y;
        void (PopupGame::*action)();
    } rows[] = {
        {"Instruction", 50, &PopupGame::initInstructionGame},
        {"Rate Game", -45, &PopupGame::callbackRateGame},
        {"More Game", -140, &PopupGame::callbackMoreGame},
    };
    for (const auto& row : rows) {
        MButton* item =
            button(kSettingButton, mPriority, [this, action = row.action] { (this->*action)(); });
        item->setPosition(0, row.y);
        mContainer->addChild(item, 2);
        mContainer->addChild(caption(row.caption, 28, {0, row.y}), 3);
    }
    MButton* close = button(kCloseButton, mPriority, [this] { hidePopupGame(); });
    close->setPosition(177, 192);
    mContainer->addChild(close, 2);
}

// The one place where input opens. turnInto(), hidePopupGame() and the callbacks that change scene
// close it again.
void PopupGame::finishedShowPopup() {
    mIsFinishedShow = true;
}

// The flag is cleared before the shrinking starts, so a second press during those 0.2 seconds
// cannot start another sequence and run removePopup() twice.
void PopupGame::hidePopupGame() {
    if (!mIsFinishedShow) {
        return;
    }
    mIsFinishedShow = false;
    mContainer->runAction(eng::Sequence::create(
        {eng::EaseSineIn::create(eng::ScaleTo::create(kDurationHide, kScaleHidden)),
         eng::CallFunc::create([this] { removePopup(); })}));
}

// Play goes on only after the body has shrunk away, and only when a play scene is running with
// isPlayGame set. Over the menu or the shop the dialog is simply removed.
void PopupGame::removePopup() {
    if (GameScene* play = GameScene::running(); play && GameScene::isPlayGame) {
        play->handleUnpauseGame();
    }
    // Stays last: the parent may hold the last reference, so no member should be used after this.
    removeFromParent();
}

// Which page is visible is the whole state; there is no counter. Three presses go from page 1 to
// 2, from 2 to 3, and from 3 to closing the dialog.
void PopupGame::nextInstruction() {
    if (mInstruction1->isVisible()) {
        mInstruction1->setVisible(false);
        mInstruction2->setVisible(true);
    } else if (mInstruction2->isVisible()) {
        mInstruction2->setVisible(false);
        mInstruction3->setVisible(true);
    } else if (mInstruction3->isVisible()) {
        hidePopupGame();
    }
}

void PopupGame::callbackNewLoadGame() {
    if (!mIsFinishedShow) {
        return;
    }
    mIsFinishedShow = false;
    // Both marks are cleared and flushed before the new game's goal screen is made, so the old
    // save is already given up when the fade begins.
    storeSetting(stored::kMidLevelSaved, 0);
    storeSetting(stored::kBetweenLevelsSaved, 0);
    showScene(PopupScene::scene(kPopupGoalMoney));
}

// With no saved game on offer there is nothing to resume, and the question just closes.
void PopupGame::callbackResumeLoadGame() {
    if (!mIsFinishedShow) {
        return;
    }
    // The flag is still set at this point on purpose: hidePopupGame() returns at once when it is
    // clear, and the question would stay on the screen. It is cleared only once there is a scene
    // to change to.
    eng::Scene* resumed = GameScene::resumeOfferedSavedGame();
    if (!resumed) {
        hidePopupGame();
        return;
    }
    mIsFinishedShow = false;
    showScene(resumed);
}

// A save that fails keeps the player in the paused game, told why.
void PopupGame::callbackBackToMenu() {
    if (!mIsFinishedShow) {
        return;
    }
    // Blocks further presses during the save. If the save fails, the message's own grow-in sets
    // the flag again.
    mIsFinishedShow = false;
    // The dialog is shown over a play scene; were there none, there would be nothing to save.
    if (GameScene* play = GameScene::running()) {
        if (const eng::WriteResult saved = play->saveGame(); !saved) {
            initSaveFailedGame(saved.error);
            return;
        }
    }
    // Done only after a save that worked. On a failure the function has already returned, and the
    // play scene is kept for the player to go back to.
    GameScene::clearInstance();
    showScene(MenuScene::scene(MenuScene::Arrival::GameSaved));
}

void PopupGame::callbackMenuSceneFromShop() {
    if (!mIsFinishedShow) {
        return;
    }
    mIsFinishedShow = false;
    showScene(MenuScene::scene());
}

// Only reads the flag, as the other message senders do: the dialog stays open and the button can
// be pressed again.
void PopupGame::callbackRateGame() {
    if (mIsFinishedShow) {
        eng::MessageBridge::send("rateGame", {});
    }
}

void PopupGame::callbackExitGame() {
    if (mIsFinishedShow) {
        eng::MessageBridge::send("exitGameNow", {});
    }
}

void PopupGame::callbackTopScoreGame() {
    if (mIsFinishedShow) {
        // Sends the stored best score, not the score of the game in progress. The key's spelling
        // is part of the message, so it can change only together with the receiver.
        eng::MessageBridge::send(
            "submitHighScoreLeaderboard",
            {{"key_heighScore", std::to_string(stored::readSetting(stored::kHighScore))}});
    }
}

// Serves both the More Game button and a touch on the promotion picture. The check here is what
// makes the picture ignore touches while the dialog is growing or closing.
void PopupGame::callbackMoreGame() {
    if (mIsFinishedShow) {
        eng::MessageBridge::send(
            "moreGame", {{"IdMoreGame", DownloadLinkImageGame::getInstance()->getLinkGame()}});
    }
}

// toggleSound() returns the new state, true for on, so the faces follow the change without reading
// the setting again.
void PopupGame::callbacSoundGame() {
    const SoundFaces& faces = toggleSound() ? kSoundOn : kSoundOff;
    mButtonSound->setFileImageTouch(faces.frameNormal, faces.frameTouch);
}

void PopupGame::callbackSoundPopupPause() {
    mLabelSound->setString(toggleSound() ? "Sound On" : "Sound Off");
}

// A new listener is made on each entry and dropped in onExit(), so a dialog that leaves the scene
// and comes back has one blocker, not two. Swallowing keeps a claimed touch from the listeners
// after it.
void PopupGame::onEnter() {
    eng::Node::onEnter();
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    mListener.add(listener, mPriority + 10);
}

void PopupGame::onExit() {
    mListener.reset();
    eng::Node::onExit();
}

// Claims every touch that reached it; only a touch on the promotion picture does anything.
bool PopupGame::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (mImageGame) {
        // In the dialog's coordinates, because the picture is the dialog's own child and not the
        // body's.
        const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
        const eng::Size size = mImageGame->getContentSize();
        // The content size is unscaled, so the scale is applied by hand, and the position is taken
        // as the picture's centre. A picture of 470 x 200 at scale 0.5 covers x from 362.5 to
        // 597.5 and y from 469.5 to 569.5.
        const float width = size.width * mImageGame->getScaleX();
        const float height = size.height * mImageGame->getScaleY();
        const eng::Vec2 centre = mImageGame->getPosition();
        const eng::Rect area(centre.x - width / 2, centre.y - height / 2, width, height);
        if (area.containsPoint(point)) {
            callbackMoreGame();
        }
    }
    return true;
}
